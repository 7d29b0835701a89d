// The order in progress: its lines, a card's choice record and the rule for adding to the order.
import type { Satuan } from "../foundation/kit/Satuan";
import type { Grup, ProdukEtalase } from "./etalase";

export interface OpsiDipilih {
  ni: string;
  nama: string;
  harga: number;
}

/** Replaces the order through a function of the current one. */
export type AturPesanan = (ubah: (lama: ItemPesanan[]) => ItemPesanan[]) => void;

export interface ItemPesanan {
  ni: string;
  nama: string;
  harga: number;
  satuan: Satuan;
  jumlah: number;
  "pembelian-minimum": number;
  varian: OpsiDipilih[];
}

/** The catalogue's variant groups that the product uses, in the catalogue's order. */
export function grupProduk(produk: ProdukEtalase, daftarVarian: readonly Grup[]): Grup[] {
  const milik = new Set(produk["relasi-varian"].map((r) => r.ni));
  return daftarVarian.filter((g) => milik.has(g.ni));
}

/** How many options the product offers: its variant entries less its groups. */
export function jumlahOpsi(produk: ProdukEtalase, grup: readonly Grup[]): number {
  return produk["relasi-varian"].length - grup.length;
}

/** The product's extra price for an option; 0 when the product has no entry for it. */
export function hargaOpsi(produk: ProdukEtalase, niOpsi: string): number {
  return produk["relasi-varian"].find((r) => r.ni === niOpsi)?.harga ?? 0;
}

export function opsi(produk: ProdukEtalase, o: { ni: string; nama: string }): OpsiDipilih {
  return { ni: o.ni, nama: o.nama, harga: hargaOpsi(produk, o.ni) };
}

/** A card's choice record with the first option of each group (a group without options has none). */
export function pilihanAwal(produk: ProdukEtalase, grup: readonly Grup[]): ItemPesanan {
  const varian: OpsiDipilih[] = [];
  for (const g of grup) {
    const pertama = g.sub[0];
    if (pertama) varian.push(opsi(produk, pertama));
  }
  return {
    ni: produk.ni,
    nama: produk.nama,
    harga: produk.harga,
    satuan: produk.satuan,
    jumlah: produk["pembelian-minimum"],
    "pembelian-minimum": produk["pembelian-minimum"],
    varian,
  };
}

/**
 * Adds a choice to the order: every line of the same product whose options are all among the
 * chosen ones counts up by 1; without such a line a copy starting at the minimum is appended.
 */
export function tambahKePesanan(pesanan: readonly ItemPesanan[], pilihan: ItemPesanan): ItemPesanan[] {
  const dipilih = new Set(pilihan.varian.map((v) => v.ni));
  const sama = (l: ItemPesanan) => l.ni === pilihan.ni && l.varian.every((v) => dipilih.has(v.ni));
  if (pesanan.some(sama)) return pesanan.map((l) => (sama(l) ? { ...l, jumlah: l.jumlah + 1 } : l));
  return [
    ...pesanan,
    {
      ...pilihan,
      satuan: { ...pilihan.satuan },
      varian: pilihan.varian.map((v) => ({ ...v })),
      jumlah: pilihan["pembelian-minimum"],
    },
  ];
}

/** Sets one line's quantity; a line at 0 or below leaves the order, the others keep their places. */
export function aturJumlah(pesanan: readonly ItemPesanan[], indeks: number, jumlah: number): ItemPesanan[] {
  return pesanan.flatMap((l, i) => (i !== indeks ? [l] : jumlah > 0 ? [{ ...l, jumlah }] : []));
}

/** The quantity after a tap on minus: to 0 at or below the minimum, else one less. */
export function jumlahSetelahKurang(l: ItemPesanan): number {
  return l.jumlah <= l["pembelian-minimum"] ? 0 : l.jumlah - 1;
}

/** (unit price + the options' extra prices) × quantity. */
export function totalBaris(l: ItemPesanan): number {
  return (l.harga + l.varian.reduce((a, v) => a + v.harga, 0)) * l.jumlah;
}
