// The item picker of a stock transaction: the chosen items with their quantity, unit and price
// on the left, the items still to choose from on the right.
import { For, untrack, type JSX } from "solid-js";
import { createStore, unwrap } from "solid-js/store";
import { teksJumlah } from "../foundation/helpers/bilangan";
import { singkatanSatuan, type PilihanUnit } from "../foundation/helpers/format";
import type { DataJendelaPilihPilihan } from "../foundation/dialogs/JendelaPilihPilihan";
import { KerangkaPilihPilihan } from "../foundation/dialogs/KerangkaPilihPilihan";
import { KolomBilangan } from "../foundation/fields/KolomBilangan";
import { namaSatuan, pilihanUnit, type DaftarUnitDimuat, type Satuan } from "../foundation/kit/Satuan";
import { barisBaru, type BarisStok, type EntriBarang } from "./transaksiStok";

export interface PropsJendelaPilihBarangStok {
  "jendela-pilih-pilihan": () => DataJendelaPilihPilihan<EntriBarang, BarisStok[]> | null | undefined;
  /** The four unit lists, as the form loaded them; the picker does not wait for them. */
  "daftar-satuan": DaftarUnitDimuat;
}

/**
 * The unit choices of an item: the units of its own dimension, with the item's own unit first
 * when that list lacks it (not arrived, failed, or without it), so that a line can always be completed.
 */
export function pilihanUnitBarang(satuan: Satuan, daftar: DaftarUnitDimuat): PilihanUnit[] {
  const pilihan = pilihanUnit(daftar, Object.keys(satuan)[0] ?? "");
  const sendiri = namaSatuan(satuan);
  if (sendiri === "" || pilihan.some((u) => u.nilai === sendiri)) return pilihan;
  return [{ nama: singkatanSatuan(sendiri), nilai: sendiri }, ...pilihan];
}

const judulBarang = (e: EntriBarang) => `${e.nama} (${teksJumlah(e.stok)})`;

export function JendelaPilihBarangStok(props: PropsJendelaPilihBarangStok): JSX.Element {
  // Read once: the dialog works on a copy of the lines made when it opens.
  const rekaman = untrack(() => props["jendela-pilih-pilihan"]());
  const pilihan = rekaman?.pilihan ?? [];
  const [baris, aturBaris] = createStore<BarisStok[]>(structuredClone(unwrap(rekaman?.dipilih ?? [])));
  const tutup = () => rekaman?.["atur-ulang"]();

  const adaBaris = (e: EntriBarang) => baris.some((b) => b.ni === e.ni);
  const ubah = (ni: string, perubahan: Partial<BarisStok>) => aturBaris((b) => b.ni === ni, perubahan);
  const lanjutkan = () => {
    rekaman?.["atur-form"](structuredClone(unwrap(baris)));
    tutup();
  };

  const Kartu = (e: EntriBarang) => {
    const b = () => baris.find((x) => x.ni === e.ni);
    const dimensi = Object.keys(e.satuan)[0] ?? "";
    return (
      <div class="tombol-aktif flex h-fit flex-col gap-2 bg-white" data-baris-stok={e.ni}>
        <button type="button" class="text-left font-bold" onClick={() => aturBaris((d) => d.filter((x) => x.ni !== e.ni))}>
          {judulBarang(e)}
        </button>
        <div class="flex flex-col gap-4">
          <KolomBilangan
            teks="Jumlah"
            class="w-38 kolom-isian-aktif"
            nilai={b()?.jumlah ?? 0}
            atur-nilai={(n) => ubah(e.ni, { jumlah: n })}
            pilihan={pilihanUnitBarang(e.satuan, props["daftar-satuan"])}
            nilai-pilihan={namaSatuan(b()?.satuan)}
            atur-nilai-pilihan={(u) => ubah(e.ni, { satuan: { [dimensi]: u } })}
          />
          <KolomBilangan
            teks="Harga"
            class="w-32 kolom-isian-aktif"
            satuan="Rp"
            nilai={b()?.harga ?? 0}
            atur-nilai={(n) => ubah(e.ni, { harga: n })}
          />
        </div>
      </div>
    );
  };

  return (
    <KerangkaPilihPilihan
      judul={rekaman?.judul}
      dipilih={<For each={pilihan.filter(adaBaris)}>{Kartu}</For>}
      pilihan={
        <For each={pilihan.filter((e) => !adaBaris(e))}>
          {(e) => (
            <button type="button" class="tombol-aktif bg-white" onClick={() => aturBaris((d) => [...d, barisBaru(e)])}>
              {judulBarang(e)}
            </button>
          )}
        </For>
      }
      lanjutkan={lanjutkan}
      atur-ulang={tutup}
    />
  );
}
