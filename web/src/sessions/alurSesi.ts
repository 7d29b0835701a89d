// The server steps shared by both ways into a cash-register session: the PIN check and the start.
import { Alamat } from "../server/alamat";
import { panggilApi } from "../server/panggilApi";
import { pesanBalasan, teksIsi, hasilTulis, type Hasil } from "../server/balasan";
import {
  buatSesiMulai,
  buatVerifikasiPin,
  type SesiMulai,
  type VerifikasiPin,
} from "./sesi";

export const JUDUL_PIN = "Masukkan PIN keamanan";
export const PESAN_PIN_KOSONG = "Pin tidak boleh kosong";
export const PESAN_NAMA_PENGGUNA_KOSONG = "Nama pengguna tidak boleh kosong";

/** The PIN check: a message when refused; undefined (any reply that is not a text) when accepted. */
export async function periksaPin(v: VerifikasiPin): Promise<string | undefined> {
  return pesanBalasan(await panggilApi({ alamat: Alamat.modul.verifikasiPin, muatan: buatVerifikasiPin(v) }));
}

/** Starts the session: the new session's id, or the message to show (null carries no id). */
export async function kirimSesiMulai(s: Omit<SesiMulai, "catatan">): Promise<Hasil<string>> {
  return hasilTulis(await panggilApi({ alamat: Alamat.modul.sesiMulai, muatan: buatSesiMulai(s) }), teksIsi);
}
