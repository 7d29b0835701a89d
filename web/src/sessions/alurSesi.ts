// The server steps shared by both ways into a cash-register session: the PIN check and the start.
import { Alamat } from "../server/alamat";
import { PanggilApi } from "../server/panggilApi";
import { ElemenPertama, PESAN_KESALAHAN_SERVER, PesanBalasan, TeksIsi } from "../server/balasan";
import {
  buatSesiMulai,
  buatVerifikasiPin,
  type SesiMulai,
  type VerifikasiPin,
} from "./sesi";

export const JUDUL_PIN = "Masukkan PIN keamanan";
export const PESAN_PIN_KOSONG = "Pin tidak boleh kosong";
export const PESAN_NAMA_KOSONG = "Nama pengguna tidak boleh kosong";

/** The PIN check: a message when refused; undefined (any reply that is not a text) when accepted. */
export async function PeriksaPin(v: VerifikasiPin): Promise<string | undefined> {
  return PesanBalasan(await PanggilApi({ alamat: Alamat.modul.verifikasiPin, muatan: buatVerifikasiPin(v) }));
}

/** Reads the session start's reply: the new session id, or the message to show. */
export function BacaHasilSesiMulai(balasan: unknown): { niSesi: string } | { pesan: string } {
  const pesan = PesanBalasan(balasan);
  if (pesan !== undefined) return { pesan };
  // null, or a list without a session id, carries nothing to store.
  const niSesi = TeksIsi(ElemenPertama(balasan));
  return niSesi === undefined ? { pesan: PESAN_KESALAHAN_SERVER } : { niSesi };
}

export async function KirimSesiMulai(s: Omit<SesiMulai, "catatan">): Promise<{ niSesi: string } | { pesan: string }> {
  return BacaHasilSesiMulai(await PanggilApi({ alamat: Alamat.modul.sesiMulai, muatan: buatSesiMulai(s) }));
}
