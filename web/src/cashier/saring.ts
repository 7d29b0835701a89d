// The grid's filter by category chips and its sort by remaining stock.
import type { Etalase, Grup, ProdukEtalase } from "./etalase";

export const SEMUA = "Semua";

/** The sub-categories of a category that at least one product of the catalogue lists. */
export function subTerpakai(etalase: Etalase, kategori: string): Grup["sub"] {
  const k = etalase["kategori-produk"].find((g) => g.ni === kategori);
  if (!k) return [];
  const dipakai = new Set(etalase.produk.flatMap((p) => p["relasi-kategori-produk"].map((r) => r.ni)));
  return k.sub.filter((s) => dipakai.has(s.ni));
}

/** The products shown for the chosen category and sub-category, in the catalogue's order. */
export function saringProduk(etalase: Etalase, kategori: string, sub: string): ProdukEtalase[] {
  if (kategori === SEMUA) return etalase.produk;
  const cari = sub === "" ? kategori : sub;
  return etalase.produk.filter((p) => p["relasi-kategori-produk"].some((r) => r.ni === cari));
}

/** Stable: products with remaining stock above 0 first, the others after, each group in order. */
export function urutkanMenurutStok(produk: readonly ProdukEtalase[], sisa: (ni: string) => number): ProdukEtalase[] {
  const ada: ProdukEtalase[] = [];
  const habis: ProdukEtalase[] = [];
  for (const p of produk) (sisa(p.ni) > 0 ? ada : habis).push(p);
  return ada.concat(habis);
}
