// Ownership checks shared by the handlers: every record belongs to a business place of the
// signed-in account.
import type { Ctx } from "./route.ts";
import { refuse } from "./route.ts";
import type { TempatUsaha } from "./model.ts";

export function tempatMilik(ctx: Ctx, ni: unknown): TempatUsaha {
  const t = typeof ni === "string" ? ctx.store.tempatUsaha.get(ni) : undefined;
  if (!t || t["ni-akun"] !== ctx.akun.ni) refuse("Tempat usaha tidak ditemukan");
  return t;
}

export function akunSendiri(ctx: Ctx, ni: unknown): void {
  if (ni !== ctx.akun.ni) refuse("Akun tidak valid");
}

/** A record of the place, looked up by id; `ni` empty means a new record (undefined). */
export function rekamanTempat<T extends { "ni-tempat-usaha": string }>(
  m: Map<string, T>, ni: string, tempat: string, nama: string): T | undefined {
  if (ni === "") return undefined;
  const r = m.get(ni);
  if (!r || r["ni-tempat-usaha"] !== tempat) refuse(`${nama} tidak ditemukan`);
  return r;
}

/**
 * Refuses a name shorter than `min` characters, counted as the page counts them: blanks count,
 * and a character outside the basic plane (an emoji) counts once.
 */
export function perluNama(nama: string, min: number, pesan: string): void {
  if ([...nama].length < min) refuse(pesan);
}
