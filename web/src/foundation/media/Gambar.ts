// A record's picture value and the names and addresses the picture views share.
import { pengaturan } from "../host/jembatan";
import { ambilBidang, bacaEntriBernama, bidang, type BacaBidang, type EntriBernama } from "../../server/balasan";

/**
 * null: no picture. From the server `sumber` is the picture's id on the picture server; in what
 * a form sends it is the picture itself, PNG as base64 without any prefix.
 */
export type Gambar = { sumber: string; deskripsi: string } | null;

export const GAMBAR_KOSONG = "/tidak-ada-gambar.png";

/** The picture server's address of a picture id, with an optional extra query ("&l=256"). */
export function alamatGambarServer(sumber: string, tambahan = ""): string {
  return `${pengaturan().alamatGambar}?s=${encodeURIComponent(sumber)}${tambahan}`;
}

/** Where a view fetches a record's picture: the placeholder when it has none. */
export function sumberGambar(media: Gambar | undefined): string {
  return media && typeof media.sumber === "string" ? alamatGambarServer(media.sumber) : GAMBAR_KOSONG;
}

const AWAL_PNG_BASE64 = "iVBORw0KGgo"; // the 8-byte PNG signature, base64

/** Whether `sumber` holds PNG bytes (what a form sends), not a picture server id. */
export function berisiPng(sumber: string): boolean {
  return sumber.startsWith(AWAL_PNG_BASE64);
}

/** What a form answers when its picture still holds the server's id (see gambarSiapKirim). */
export const PESAN_GAMBAR_BELUM_SIAP = "Gambar belum siap, silakan pilih ulang gambar";

/**
 * Whether a form may send this picture value: null, or a picture whose `sumber` holds PNG
 * bytes. A picture that still carries the server's id (not yet re-encoded by the picker, or its
 * re-encoding failed) must not be sent.
 */
export function gambarSiapKirim(gambar: Gambar | undefined): boolean {
  return gambar === null || (!!gambar && typeof gambar.sumber === "string" && berisiPng(gambar.sumber));
}

/**
 * The record id as a cache file name, or null when it is not a plain file name (empty, with a
 * path separator, a colon or a control character, dots only, or too long): such an id never
 * names a file.
 */
export function namaBerkasGambar(ni: unknown): string | null {
  const teks = typeof ni === "number" && Number.isSafeInteger(ni) ? String(ni) : ni;
  if (typeof teks !== "string" || teks === "" || teks.length > 200) return null;
  // eslint-disable-next-line no-control-regex
  if (/[/\\:\u0000-\u001f\u007f]/.test(teks) || /^\.+$/.test(teks)) return null;
  return teks;
}

/** A picture value read from the server: an object with a text `sumber`, or null. */
export function bacaGambar(v: unknown): Gambar {
  if (typeof v !== "object" || v === null) return null;
  const { sumber, deskripsi } = v as { sumber?: unknown; deskripsi?: unknown };
  if (typeof sumber !== "string") return null;
  return { sumber, deskripsi: typeof deskripsi === "string" ? deskripsi : "" };
}

/** A picture field of a record that a form saves back: null when missing or null, else what `bacaGambar` reads. */
export const bidangGambar: BacaBidang<Gambar> = bidang<Gambar>(null, (v) => bacaGambar(v) ?? undefined);

/** A list entry with a name and a picture. */
export interface EntriBergambar extends EntriBernama {
  gambar: Gambar;
}

/** A list entry {ni, nama, gambar}; an entry without an id is left out (undefined). */
export function bacaEntriBergambar(e: unknown): EntriBergambar | undefined {
  const entri = bacaEntriBernama(e);
  return entri && { ...entri, gambar: bacaGambar(ambilBidang(e, "gambar")) };
}
