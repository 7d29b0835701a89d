// Turning a picture into the small square PNG that forms send.

export const SISI_MAKS_GAMBAR = 256;

export interface Potongan {
  x: number; // left edge of the centred square in the source
  y: number; // top edge
  sisi: number; // its side in the source
  ukuran: number; // the side of the PNG: min(256, sisi), never enlarged
}

/** The centred square of a w x h picture and the size it is scaled to. */
export function potonganTengah(w: number, h: number): Potongan {
  const sisi = Math.min(w, h);
  return { x: (w - sisi) / 2, y: (h - sisi) / 2, sisi, ukuran: Math.min(SISI_MAKS_GAMBAR, sisi) };
}

/** The base64 text of a data address: its part after the first comma. */
export function base64DariDataUrl(data: string): string {
  const koma = data.indexOf(",");
  return koma < 0 ? "" : data.slice(koma + 1);
}

function muat(blob: Blob): Promise<HTMLImageElement> {
  const url = URL.createObjectURL(blob);
  return new Promise<HTMLImageElement>((selesai, gagal) => {
    const img = new Image();
    img.onload = () => selesai(img);
    img.onerror = () => gagal(new Error("not a picture"));
    img.src = url;
  }).finally(() => URL.revokeObjectURL(url));
}

function gambarPng(
  img: HTMLImageElement,
  dari: { x: number; y: number; w: number; h: number },
  ke: { w: number; h: number },
): string {
  if (ke.w < 1 || ke.h < 1) throw new Error("empty picture");
  const kanvas = document.createElement("canvas");
  kanvas.width = ke.w;
  kanvas.height = ke.h;
  const ctx = kanvas.getContext("2d");
  if (!ctx) throw new Error("no 2d canvas");
  ctx.drawImage(img, dari.x, dari.y, dari.w, dari.h, 0, 0, ke.w, ke.h);
  const data = kanvas.toDataURL("image/png");
  if (!data.startsWith("data:image/png")) throw new Error("PNG encoding failed");
  return data;
}

/** A chosen file: its centred square scaled to min(256, side), as a PNG data address. */
export async function pngDariBerkas(berkas: Blob): Promise<string> {
  const img = await muat(berkas);
  const p = potonganTengah(img.naturalWidth, img.naturalHeight);
  return gambarPng(img, { x: p.x, y: p.y, w: p.sisi, h: p.sisi }, { w: p.ukuran, h: p.ukuran });
}

/** A picture fetched from `alamat`, drawn at its own size, as a PNG data address. */
export async function pngDariAlamat(alamat: string): Promise<string> {
  const jawab = await fetch(alamat);
  if (!jawab.ok) throw new Error(`picture server answered ${jawab.status}`);
  const img = await muat(await jawab.blob());
  const w = img.naturalWidth;
  const h = img.naturalHeight;
  return gambarPng(img, { x: 0, y: 0, w, h }, { w, h });
}
