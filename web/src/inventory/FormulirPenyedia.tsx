// The supplier form: creates a supplier, or edits the one named by the query's `ni`.
import type { JSX } from "solid-js";
import { buatFormulirRekaman, periksaSesi } from "../foundation/kit/formulirRekaman";
import { HalamanFormulir } from "../foundation/kit/HalamanFormulir";
import { KolomIsian } from "../foundation/fields/KolomIsian";
import { KolomStatus, muatStatus } from "../foundation/fields/KolomStatus";
import { Alamat } from "../server/alamat";
import { PESAN_NAMA_KOSONG } from "../server/balasan";
import { PENYEDIA_BARU, bacaPenyedia, buatPenyedia, type IsianPenyedia } from "./penyedia";

export function FormulirPenyedia(): JSX.Element {
  const status = muatStatus();
  const f = buatFormulirRekaman<IsianPenyedia>({
    awal: PENYEDIA_BARU,
    alamat: Alamat.manajemen.penyedia,
    baca: bacaPenyedia,
    periksa: [periksaSesi, (p) => p.nama === "" && PESAN_NAMA_KOSONG],
    muatan: buatPenyedia,
  });
  const teks = (teks: string, kunci: Exclude<keyof IsianPenyedia, "tipe">) => (
    <KolomIsian teks={teks} tipe="text" {...f.ikat(kunci)} />
  );
  return (
    // The same title for a new supplier and when editing one.
    <HalamanFormulir formulir={f} judul="Tambah Penyedia">
      <KolomStatus sumber={status} teks="Pilih status penyedia *" {...f.ikat("tipe")} />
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
          {...f.ikat("detail-alamat")}
        />
      </div>
    </HalamanFormulir>
  );
}
