// Catalogue records for the cashier's tests: a plain product with the given fields changed.
import type { ProdukEtalase } from "./etalase";

export function produk(ni: string, lain: Partial<ProdukEtalase> = {}): ProdukEtalase {
  return {
    ni,
    nama: ni,
    harga: 1000,
    satuan: { Jumlah: "Pcs" },
    "pembelian-minimum": 1,
    gambar: null,
    "relasi-kategori-produk": [],
    "relasi-varian": [],
    "relasi-bahan-baku": [],
    "relasi-varian-bahan-baku": [],
    ...lain,
  };
}
