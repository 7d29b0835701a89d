// What the product form's pickers choose from besides categories and variant groups: the place's
// suppliers and raw materials, as their lists give them (only the fields the pickers use).
import type { EntriPilih } from "../foundation/JendelaPilihPilihan";
import { namaSatuan, type Satuan } from "../foundation/Satuan";
import { Bidang, TeksAtauKosong, TeksNi, bacaDaftar } from "../server/balasan";
import { bacaSatuan } from "./produk";

/** A raw material to choose: its own unit gives the dimension of the amounts entered for it. */
export interface EntriBahanBaku {
  ni: string;
  nama: string;
  satuan: Satuan;
}

/** The supplier list: entries without an id are left out. */
export const bacaDaftarPenyediaPilihan = bacaDaftar<EntriPilih>((e) => {
  const ni = TeksNi(Bidang(e, "ni"));
  return ni === "" ? undefined : { ni, nama: TeksAtauKosong(Bidang(e, "nama")) };
});

/** The raw-material list: entries without an id or without a unit (nothing to measure in) are left out. */
export const bacaDaftarBahanBakuPilihan = bacaDaftar<EntriBahanBaku>((e) => {
  const ni = TeksNi(Bidang(e, "ni"));
  const satuan = bacaSatuan(Bidang(e, "satuan"));
  if (ni === "" || !satuan || namaSatuan(satuan) === "") return undefined;
  return { ni, nama: TeksAtauKosong(Bidang(e, "nama")), satuan };
});
