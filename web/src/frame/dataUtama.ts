// The main screen's two server reads: the business place's profile and the signed-in user.
// Replies are checked here; a shape the screen cannot use counts as a failure.
import { PanggilApi, GAGAL } from "../server/panggilApi";

export const ALAMAT_PROFIL_TEMPAT_USAHA = "/modul/marvoki/unduh-nama-dan-deskripsi-tempat-usaha";
export const ALAMAT_PENGGUNA = "/marvoki/utama/unduh-pengguna";

export interface ProfilTempatUsaha {
  nama: string;
  deskripsi: string;
}

export interface Pengguna {
  tipe: string;
  "nama-pengguna": string;
}

/** Data, null ("nothing") or GAGAL, as the resource view shows them. */
export type Hasil<T> = T | null | typeof GAGAL;

const teks = (v: unknown): string => (typeof v === "string" ? v : "");

/**
 * The first element of a list reply, when it is an object whose field `wajib` is a text, read by
 * `baca`. An empty list is "nothing"; any other shape is a failure.
 */
function elemenPertama<T>(body: unknown, wajib: string, baca: (o: Record<string, unknown>) => T): Hasil<T> {
  if (body === null) return null;
  if (!Array.isArray(body)) return GAGAL;
  if (body.length === 0) return null;
  const e: unknown = body[0];
  if (typeof e !== "object" || e === null || Array.isArray(e)) return GAGAL;
  const o = e as Record<string, unknown>;
  return typeof o[wajib] === "string" ? baca(o) : GAGAL;
}

export async function UnduhProfilTempatUsaha(ni: string, niAkun: string): Promise<Hasil<ProfilTempatUsaha>> {
  const body = await PanggilApi({ alamat: ALAMAT_PROFIL_TEMPAT_USAHA, muatan: { ni, "ni-akun": niAkun } });
  return elemenPertama(body, "nama", (o) => ({ nama: teks(o.nama), deskripsi: teks(o.deskripsi) }));
}

export async function UnduhPengguna(ni: string, tipe: string): Promise<Hasil<Pengguna>> {
  const body = await PanggilApi({ alamat: ALAMAT_PENGGUNA, muatan: { ni, tipe } });
  return elemenPertama(body, "tipe", (o) => ({ tipe: teks(o.tipe), "nama-pengguna": teks(o["nama-pengguna"]) }));
}
