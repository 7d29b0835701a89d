// The supplier form: creates a supplier, or edits the one named by the query's `ni`.
import type { JSX } from "solid-js";
import { buatFormulirRekaman, periksaSesi, permintaanSatu } from "../foundation/formulirRekaman";
import { HalamanFormulir } from "../foundation/HalamanFormulir";
import { KolomIsian } from "../foundation/KolomIsian";
import { KolomStatus, muatStatus } from "../foundation/KolomStatus";
import { BacaKunci } from "../foundation/penyimpanan";
import { Alamat } from "../server/alamat";
import { PanggilApi } from "../server/panggilApi";
import { PENYEDIA_BARU, bacaPenyedia, buatPenyedia, type IsianPenyedia } from "./penyedia";

export const PESAN_NAMA_PENYEDIA_KOSONG = "Nama tidak boleh kosong";

export function FormulirPenyedia(): JSX.Element {
  const status = muatStatus();
  const f = buatFormulirRekaman<IsianPenyedia>({
    awal: PENYEDIA_BARU,
    baca: { permintaan: permintaanSatu(Alamat.manajemen.penyedia), rekaman: bacaPenyedia },
    periksa: [periksaSesi, (p) => p.nama === "" && PESAN_NAMA_PENYEDIA_KOSONG],
    kirim: async (p, ni) =>
      PanggilApi({
        alamat: Alamat.manajemen.penyedia.simpan,
        muatan: buatPenyedia(ni, await BacaKunci({ kunci: "NiTempatUsaha" }), p),
      }),
  });
  const p = f.rekaman;
  const teks = (teks: string, kunci: Exclude<keyof IsianPenyedia, "tipe">) => (
    <KolomIsian teks={teks} tipe="text" nilai={p[kunci]} atur-nilai={(v) => f.atur(kunci, v)} />
  );
  return (
    // The same title for a new supplier and when editing one.
    <HalamanFormulir formulir={f} judul="Tambah Penyedia">
      <KolomStatus sumber={status} teks="Pilih status penyedia *" nilai={p.tipe} atur-nilai={(v) => f.atur("tipe", v)} />
      <div class="flex flex-col gap-4">
        {teks("Nama*", "nama")}
        {teks("Deskripsi", "deskripsi")}
        {teks("Alamat surel", "alamat-surel")}
        {teks("Nomor telepon", "nomor-telepon")}
        <KolomIsian
          teks="Detail alamat"
          textarea
          mode="text"
          class="kolom-isian-aktif h-[8rem]"
          nilai={p["detail-alamat"]}
          atur-nilai={(v) => f.atur("detail-alamat", v)}
        />
      </div>
    </HalamanFormulir>
  );
}
