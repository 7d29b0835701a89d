// The account login request, the deep-link key and the web pages the login page opens.
import { Alamat } from "../server/alamat";
import { pengaturan } from "../foundation/host/jembatan";
import { jenisPlatform } from "../foundation/host/perangkat";
import { panggilApi } from "../server/panggilApi";
import { ambilBidang, teksIsi, hasilTulis, type Hasil } from "../server/balasan";

export const LAYANAN = "Marvoki";
export const PESAN_AKUN_TIDAK_DITEMUKAN = "Akun tidak ditemukan";
export const JALUR_TAUTAN_MASUK = "/marvoki/masuk";
export const SKEMA_TAUTAN = "marvoki";

export interface PermintaanMasuk {
  layanan: string;
  "nama-akun-atau-alamat-surel": string;
  "kata-sandi": string;
  "kunci-masuk": string | null;
}

export function buatPermintaanMasuk(nama: string, sandi: string, kunci: string | null): PermintaanMasuk {
  return { layanan: LAYANAN, "nama-akun-atau-alamat-surel": nama, "kata-sandi": sandi, "kunci-masuk": kunci };
}

/**
 * Logs in: the account id that the reply's first element carries, or the message to show. null
 * means that no account matches; a list without a usable `ni` never yields an empty account id.
 */
export async function masukAkun(p: PermintaanMasuk): Promise<Hasil<string>> {
  const balasan = await panggilApi({ alamat: Alamat.akun.masuk, muatan: p });
  return hasilTulis(balasan, (e) => teksIsi(ambilBidang(e, "ni")), PESAN_AKUN_TIDAK_DITEMUKAN);
}

/**
 * The login key of a deep-link event: the first URL only, path exactly /marvoki/masuk, any
 * scheme and host. undefined when the event is not for the login page; "" for an empty `km`.
 */
export function kunciDariTautan(payload: unknown): string | undefined {
  const pertama = Array.isArray(payload) ? (payload[0] as unknown) : undefined;
  if (typeof pertama !== "string") return undefined;
  let alamat: URL;
  try {
    alamat = new URL(pertama);
  } catch {
    return undefined;
  }
  if (alamat.pathname !== JALUR_TAUTAN_MASUK) return undefined;
  return alamat.searchParams.get("km") ?? undefined;
}

function hostDari(alamat: string): string {
  try {
    return new URL(alamat).host;
  } catch {
    return "";
  }
}

/** The maker's web site without a trailing "/"; "" when the setting is not a web address. */
function alamatSitus(): string {
  const situs = pengaturan().alamatSitus.replace(/\/+$/, "");
  return hostDari(situs) === "" ? "" : situs;
}

/** Where the registration site sends the new account back, waiting for its login key. */
export function alamatKembaliDaftar(): string {
  const host = hostDari(alamatSitus());
  const dasar = jenisPlatform() === "mobile" ? `https://${host}` : `${SKEMA_TAUTAN}://${host}`;
  return `${dasar}${JALUR_TAUTAN_MASUK}?km=`;
}

/** The registration page, carrying the return address as one encoded query value; "" without a setting. */
export function alamatHalamanDaftar(): string {
  const situs = alamatSitus();
  return situs === "" ? "" : `${situs}/pendaftaran?td=${encodeURIComponent(alamatKembaliDaftar())}`;
}

/** The password-reset page; "" without a setting. */
export function alamatHalamanLupaSandi(): string {
  const situs = alamatSitus();
  return situs === "" ? "" : `${situs}/atur-ulang-kata-sandi`;
}
