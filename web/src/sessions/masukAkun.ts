// The account login request, the deep-link key and the web pages the login page opens.
import { Alamat } from "../server/alamat";
import { pengaturan } from "../foundation/jembatan";
import { JenisPlatform } from "../foundation/perangkat";
import { PanggilApi } from "../server/panggilApi";
import { Bidang, ElemenPertama, PESAN_KESALAHAN_SERVER, TeksIsi } from "../server/balasan";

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

/** A login's outcome: the account id, or the message to show. */
export type HasilMasuk = { ni: string } | { pesan: string };

/** Reads a login reply. A list without a usable `ni` never yields an empty account id. */
export function BacaHasilMasuk(balasan: unknown): HasilMasuk {
  if (balasan === null) return { pesan: PESAN_AKUN_TIDAK_DITEMUKAN };
  if (typeof balasan === "string") return { pesan: balasan === "G" ? PESAN_KESALAHAN_SERVER : balasan };
  const ni = TeksIsi(Bidang(ElemenPertama(balasan), "ni"));
  return ni === undefined ? { pesan: PESAN_KESALAHAN_SERVER } : { ni };
}

export async function MasukAkun(p: PermintaanMasuk): Promise<HasilMasuk> {
  return BacaHasilMasuk(await PanggilApi({ alamat: Alamat.akun.masuk, muatan: p }));
}

/**
 * The login key of a deep-link event: the first URL only, path exactly /marvoki/masuk, any
 * scheme and host. undefined when the event is not for the login page; "" for an empty `km`.
 */
export function KunciDariTautan(payload: unknown): string | undefined {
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
export function AlamatKembaliDaftar(): string {
  const host = hostDari(alamatSitus());
  const dasar = JenisPlatform() === "mobile" ? `https://${host}` : `${SKEMA_TAUTAN}://${host}`;
  return `${dasar}${JALUR_TAUTAN_MASUK}?km=`;
}

/** The registration page, carrying the return address as one encoded query value; "" without a setting. */
export function AlamatHalamanDaftar(): string {
  const situs = alamatSitus();
  return situs === "" ? "" : `${situs}/pendaftaran?td=${encodeURIComponent(AlamatKembaliDaftar())}`;
}

/** The password-reset page; "" without a setting. */
export function AlamatHalamanLupaSandi(): string {
  const situs = alamatSitus();
  return situs === "" ? "" : `${situs}/atur-ulang-kata-sandi`;
}
