// The unit of a product, a raw material or a stock line: one key, the dimension, whose value
// is the unit's name as the server lists it, e.g. { Berat: "Gram" }. No unit yet: {}.
export type Satuan = Record<string, string>;

export const DIMENSI_SATUAN = ["Jumlah", "Berat", "Volume", "Panjang"] as const;

/** The unit's name: the value of the first key, or "" when there is none. */
export function namaSatuan(satuan: Satuan | null | undefined): string {
  if (!satuan || typeof satuan !== "object") return "";
  const kunci = Object.keys(satuan)[0];
  const nama = kunci === undefined ? undefined : satuan[kunci];
  return typeof nama === "string" ? nama : "";
}

/** The name of a dimension-list entry (its first key), or "" for anything else. */
export function namaDimensi(entri: unknown): string {
  if (!entri || typeof entri !== "object" || Array.isArray(entri)) return "";
  return Object.keys(entri)[0] ?? "";
}
