// Pricing and stock of one sale, as the server reckons them.
import type { BarisPenjualan, Produk, Satuan } from "./model.ts";
import { refuse } from "./route.ts";
import type { Store } from "./store.ts";
import { unitFactor } from "./store.ts";

export interface SentLine {
  ni: string;
  varian: string[];
  satuan: Satuan;
  jumlah: number;
}

export interface Penyesuaian {
  harga: number;
  satuan: string;
  jumlah: number;
}

function sameUnit(a: Satuan, b: Satuan): boolean {
  const ka = Object.keys(a);
  return ka.length === Object.keys(b).length && ka.every((k) => a[k] === b[k]);
}

/** Checks one order line against the catalogue and prices it. */
export function priceLine(store: Store, place: string, l: SentLine): { line: BarisPenjualan; product: Produk } {
  const p = store.produk.get(l.ni);
  if (!p || p["ni-tempat-usaha"] !== place) refuse("Produk tidak ditemukan");
  if (l.jumlah <= 0) refuse(`Jumlah ${p.nama} harus lebih dari 0`);
  if (!sameUnit(l.satuan, p.satuan)) refuse(`Satuan ${p.nama} tidak sesuai`);
  const groups = p["relasi-varian"].filter((r) => r["ni-varian"] === null).map((r) => r.ni);
  const seen = new Set<string>();
  let extra = 0;
  const names: string[] = [];
  for (const id of l.varian) {
    const r = p["relasi-varian"].find((x) => x.ni === id && x["ni-varian"] !== null);
    if (!r) refuse(`Varian ${p.nama} tidak ditemukan`);
    if (seen.has(r["ni-varian"]!)) refuse(`Varian ${p.nama} dipilih dua kali`);
    seen.add(r["ni-varian"]!);
    extra += r.konten.harga;
    names.push(store.varian.get(r["ni-varian"]!)?.sub.find((o) => o.ni === id)?.nama ?? "");
  }
  if (groups.some((g) => !seen.has(g))) refuse(`Varian ${p.nama} belum dipilih`);
  const unit = p["harga-jual"] + extra;
  return {
    product: p,
    line: { ni: p.ni, nama: p.nama, varian: names, satuan: p.satuan, jumlah: l.jumlah,
            harga: unit * l.jumlah, modal: p["harga-modal"] * l.jumlah },
  };
}

export function adjustment(a: Penyesuaian, base: number, what: string): number {
  if (a.harga < 0) refuse(`${what} tidak boleh kurang dari 0`);
  if (a.satuan === "Persen") {
    if (a.harga > 100) refuse(`${what} tidak boleh lebih dari 100%`);
    return (base * a.harga) / 100;
  }
  if (a.satuan === "Rupiah") return a.harga;
  refuse(`Satuan ${what.toLowerCase()} tidak valid`);
}

/** Takes the sold quantities out of the stock: the product's own, or its recipe's raw materials. */
export function takeStock(store: Store, sold: { line: BarisPenjualan; product: Produk; varian: string[] }[]): void {
  for (const { line, product, varian } of sold) {
    if (product["relasi-bahan-baku"].length === 0) {
      product.stok -= line.jumlah;
      continue;
    }
    const extras = product["relasi-varian-bahan-baku"].filter((v) => varian.includes(v.ni)).flatMap((v) => v["relasi-bahan-baku"]);
    for (const r of [...product["relasi-bahan-baku"], ...extras]) {
      const m = store.bahanBaku.get(r.ni);
      if (m) m.stok -= line.jumlah * r.konten.jumlah * unitFactor(r.konten.satuan, m.satuan);
    }
  }
}
