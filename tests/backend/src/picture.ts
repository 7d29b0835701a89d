// Pictures that forms send: base64 PNG of at most 256 x 256 px, kept under a new picture id.
import type { GambarTersimpan } from "./model.ts";
import { refuse } from "./route.ts";
import type { Store } from "./store.ts";
import { isPng } from "./png.ts";
import { nullable, obj, text } from "./shape.ts";

export const gambarShape = nullable(obj({ sumber: text, deskripsi: text }));

export function storeSentPicture(store: Store, g: { sumber: string; deskripsi: string } | null): GambarTersimpan | null {
  if (g === null) return null;
  if (!/^[A-Za-z0-9+/]+={0,2}$/.test(g.sumber)) refuse("Gambar harus berupa PNG (base64)");
  const bytes = Buffer.from(g.sumber, "base64");
  if (!isPng(bytes) || bytes.length < 24) refuse("Gambar harus berupa PNG (base64)");
  const w = bytes.readUInt32BE(16);
  const h = bytes.readUInt32BE(20);
  if (w > 256 || h > 256) refuse("Gambar maksimal 256 x 256 px");
  return { sumber: store.simpanGambar(bytes), deskripsi: g.deskripsi };
}
