// How the sign-in and session screens read the server's replies and the stored account.
import { BacaSesiAkun } from "../foundation/penyimpanan";
import { GAGAL } from "../server/panggilApi";

export const PESAN_KESALAHAN_SERVER = "Kesalahan server, silakan coba beberapa saat lagi";
export const PESAN_SESI_TIDAK_VALID = "Sesi tidak valid";

/** The message a reply carries: the failure marker as the server-error text, any other text as it is. */
export function PesanBalasan(balasan: unknown): string | undefined {
  if (balasan === GAGAL) return PESAN_KESALAHAN_SERVER;
  return typeof balasan === "string" ? balasan : undefined;
}

/** The stored account id, or undefined when none (or an empty one) is stored. */
export async function NiAkun(): Promise<string | undefined> {
  const { ni } = await BacaSesiAkun();
  return ni === undefined || ni === "" ? undefined : ni;
}

/** The first element of a list reply, or undefined. */
export function ElemenPertama(balasan: unknown): unknown {
  return Array.isArray(balasan) && balasan.length > 0 ? (balasan[0] as unknown) : undefined;
}

/** A field of an object, or undefined. */
export function Bidang(objek: unknown, nama: string): unknown {
  return typeof objek === "object" && objek !== null && !Array.isArray(objek)
    ? (objek as Record<string, unknown>)[nama]
    : undefined;
}

/** A non-empty text, or undefined. */
export function TeksIsi(v: unknown): string | undefined {
  return typeof v === "string" && v !== "" ? v : undefined;
}

/** A text field of a record read from the server: null, missing or not a text counts as empty. */
export function TeksAtauKosong(v: unknown): string {
  return typeof v === "string" ? v : "";
}

/** Runs a promise for its effect only; a failure is dropped. */
export function Abaikan(p: Promise<unknown>): void {
  p.catch(() => undefined);
}

/** A record id as text: a text as it is, a finite number written out, anything else "". */
export function TeksNi(v: unknown): string {
  if (typeof v === "string") return v;
  return typeof v === "number" && Number.isFinite(v) ? String(v) : "";
}

/**
 * A list reply mapped entry by entry (entries the mapping refuses are dropped); texts and null
 * pass as they are, and any other reply counts as the failure marker.
 */
export function DaftarBalasan<T>(balasan: unknown, petakan: (e: unknown) => T | undefined): T[] | string | null {
  if (balasan === null || typeof balasan === "string") return balasan;
  if (!Array.isArray(balasan)) return "G";
  return balasan.map(petakan).filter((e): e is T => e !== undefined);
}
