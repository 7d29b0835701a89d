// The employee form: creates an employee, or edits the one named by the query's `ni`. Every save
// asks for the employee's PIN; a stored PIN is never shown.
import type { JSX } from "solid-js";
import { buatFormulirRekaman, periksaSesi, type Periksa } from "../foundation/kit/formulirRekaman";
import { HalamanFormulir } from "../foundation/kit/HalamanFormulir";
import { KolomIsian } from "../foundation/fields/KolomIsian";
import { KolomStatus, bacaDaftarStatus } from "../foundation/fields/KolomStatus";
import { muatSumber } from "../foundation/kit/sumber";
import { Alamat } from "../server/alamat";
import { PESAN_NAMA_KOSONG, PESAN_SUREL_KOSONG } from "../server/balasan";
import { PESAN_PIN_KOSONG } from "../sessions/alurSesi";
import { buatTanyaPin, periksaDenganPin } from "../sessions/tanyaPin";
import { PEGAWAI_BARU, bacaPegawai, buatPegawai, type IsianPegawai } from "./pegawai";

export const PESAN_POSISI_KOSONG = "Posisi pegawai belum ditentukan";
const DESKRIPSI_PIN_PEGAWAI =
  "Untuk melanjutkan, silakan masukkan PIN pegawai. PIN ini menjaga keamanan akun pegawai ketika lapor masuk (check-in).";

/** The field checks, in their fixed order; nothing is trimmed. */
export const PERIKSA_ISIAN_PEGAWAI: readonly Periksa<IsianPegawai>[] = [
  (p) => p.tipe === "" && PESAN_POSISI_KOSONG,
  (p) => p["nama-pengguna"] === "" && PESAN_NAMA_KOSONG,
  (p) => p["alamat-surel"] === "" && PESAN_SUREL_KOSONG,
];

export function FormulirPegawai(): JSX.Element {
  const posisi = muatSumber(() => ({ alamat: Alamat.modul.tipePengguna }), bacaDaftarStatus);

  // The PIN is asked for once the fields pass, and before the account is checked.
  const pin = buatTanyaPin(DESKRIPSI_PIN_PEGAWAI);
  const f = buatFormulirRekaman<IsianPegawai>({
    awal: PEGAWAI_BARU,
    alamat: Alamat.manajemen.pegawai,
    baca: bacaPegawai,
    periksa: [
      ...PERIKSA_ISIAN_PEGAWAI,
      periksaDenganPin(pin, (p) => f.atur("pin", p)),
      periksaSesi,
      (p) => p.pin === "" && PESAN_PIN_KOSONG,
    ],
    muatan: buatPegawai,
  });

  return (
    <HalamanFormulir formulir={f} judul={f.baru() ? "Tambah Pegawai" : "Edit Pegawai"}>
      <KolomStatus sumber={posisi} teks="Pilih posisi pegawai *" {...f.ikat("tipe")} />
      <KolomIsian teks="Nama*" tipe="text" {...f.ikat("nama-pengguna")} />
      <KolomIsian teks="Alamat surel*" mode="email" {...f.ikat("alamat-surel")} />
      <KolomIsian teks="Nomor telepon" mode="tel" {...f.ikat("nomor-telepon")} />
      <pin.Jendela />
    </HalamanFormulir>
  );
}
