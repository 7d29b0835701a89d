// The employee form: creates an employee, or edits the one named by the query's `ni`. Every save
// asks for the employee's PIN; a stored PIN is never shown.
import { createSignal, onCleanup, type JSX } from "solid-js";
import { BATAL, buatFormulirRekaman, periksaSesi, type Masalah, type Periksa } from "../foundation/formulirRekaman";
import { HalamanFormulir } from "../foundation/HalamanFormulir";
import { JendelaPin } from "../foundation/JendelaPin";
import { KolomIsian } from "../foundation/KolomIsian";
import { KolomStatus, bacaDaftarStatus } from "../foundation/KolomStatus";
import { muatSumber } from "../foundation/sumber";
import { Tampilkan } from "../foundation/Tampilkan";
import { Alamat } from "../server/alamat";
import { PESAN_NAMA_KOSONG, PESAN_SUREL_KOSONG } from "../server/balasan";
import { JUDUL_PIN, PESAN_PIN_KOSONG } from "../sessions/alurSesi";
import { FORM_PEGAWAI_BARU, bacaPegawai, buatPegawai, type FormPegawai } from "./pegawai";

export const PESAN_POSISI_KOSONG = "Posisi pegawai belum ditentukan";
const DESKRIPSI_PIN_PEGAWAI =
  "Untuk melanjutkan, silakan masukkan PIN pegawai. PIN ini menjaga keamanan akun pegawai ketika lapor masuk (check-in).";

/** The field checks, in their fixed order; nothing is trimmed. */
export const PERIKSA_ISIAN_PEGAWAI: readonly Periksa<FormPegawai>[] = [
  (p) => p.tipe === "" && PESAN_POSISI_KOSONG,
  (p) => p["nama-pengguna"] === "" && PESAN_NAMA_KOSONG,
  (p) => p["alamat-surel"] === "" && PESAN_SUREL_KOSONG,
];

export function FormulirPegawai(): JSX.Element {
  const posisi = muatSumber(() => ({ alamat: Alamat.modul.tipePengguna }), bacaDaftarStatus);

  // The PIN dialog answers the save that opened it: the PIN handed over, or undefined when closed.
  const [jendelaPin, aturJendelaPin] = createSignal(false);
  let jawabPin: ((pin: string | undefined) => void) | undefined;
  onCleanup(() => jawabPin?.(undefined));
  const tanyaPin: Periksa<FormPegawai> = () =>
    new Promise<Masalah>((selesai) => {
      jawabPin = (pin) => {
        jawabPin = undefined;
        aturJendelaPin(false);
        if (pin === undefined) return selesai(BATAL);
        f.atur("pin", pin);
        selesai(false);
      };
      aturJendelaPin(true);
    });

  const f = buatFormulirRekaman<FormPegawai>({
    awal: FORM_PEGAWAI_BARU,
    alamat: Alamat.manajemen.pegawai,
    baca: bacaPegawai,
    periksa: [...PERIKSA_ISIAN_PEGAWAI, tanyaPin, periksaSesi, (p) => p.pin === "" && PESAN_PIN_KOSONG],
    muatan: buatPegawai,
  });

  return (
    <HalamanFormulir formulir={f} judul={f.baru() ? "Tambah Pegawai" : "Edit Pegawai"}>
      <KolomStatus sumber={posisi} teks="Pilih posisi pegawai *" {...f.ikat("tipe")} />
      <KolomIsian teks="Nama*" tipe="text" {...f.ikat("nama-pengguna")} />
      <KolomIsian teks="Alamat surel*" mode="email" {...f.ikat("alamat-surel")} />
      <KolomIsian teks="Nomor telepon" mode="tel" {...f.ikat("nomor-telepon")} />
      <Tampilkan nilai={jendelaPin()}>
        {() => (
          <JendelaPin
            judul={JUDUL_PIN}
            deskripsi={DESKRIPSI_PIN_PEGAWAI}
            fungsi={(pin) => jawabPin?.(pin)}
            atur-ulang={() => jawabPin?.(undefined)}
          />
        )}
      </Tampilkan>
    </HalamanFormulir>
  );
}
