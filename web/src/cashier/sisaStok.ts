// Remaining stock: how many more units of each product the stock allows, with the order in
// progress taken into account. Worked out in the page; nothing is sent.
import { tanpaDerau } from "../foundation/bilangan";
import { type Etalase, type ProdukEtalase, type StokEtalase } from "./etalase";
import { ada, type Sumber } from "../server/balasan";
import type { ItemPesanan } from "./pesanan";

// Quotients such as 0.3 / 0.1 come out a hair below the whole number they stand for.
const CELAH = 1e-9;

function bulatBawah(x: number): number {
  const b = Math.floor(x + CELAH * Math.max(1, Math.abs(x)));
  return b === 0 ? 0 : b; // no -0
}

function tambah(peta: Map<string, number>, kunci: string, nilai: number): void {
  peta.set(kunci, (peta.get(kunci) ?? 0) + nilai);
}

// Look-up tables of one catalogue or snapshot, made once per record (the order changes far more often).
const tabelProduk = new WeakMap<Etalase, Map<string, ProdukEtalase>>();
const tabelStok = new WeakMap<StokEtalase, { produk: Map<string, number>; bahan: Map<string, number> }>();

function produkMenurutNi(etalase: Etalase): Map<string, ProdukEtalase> {
  let t = tabelProduk.get(etalase);
  if (!t) tabelProduk.set(etalase, (t = new Map(etalase.produk.map((p) => [p.ni, p]))));
  return t;
}

function stokMenurutNi(stok: StokEtalase) {
  let t = tabelStok.get(stok);
  if (!t) {
    t = {
      produk: new Map(stok.produk.map((s) => [s.ni, s.stok])),
      bahan: new Map(stok["bahan-baku"].map((s) => [s.ni, s.stok])),
    };
    tabelStok.set(stok, t);
  }
  return t;
}

/** Raw-material usage of the whole order, and the quantities ordered of each product. */
function pemakaian(etalase: Etalase, pesanan: readonly ItemPesanan[]) {
  const produk = produkMenurutNi(etalase);
  const bahan = new Map<string, number>();
  const dipesan = new Map<string, number>();
  for (const l of pesanan) {
    tambah(dipesan, l.ni, l.jumlah);
    const p = produk.get(l.ni);
    if (!p) continue;
    for (const r of p["relasi-bahan-baku"]) tambah(bahan, r.ni, l.jumlah * r.jumlah);
    if (l.varian.length === 0) continue;
    const dipilih = new Set(l.varian.map((v) => v.ni));
    for (const t of p["relasi-varian-bahan-baku"]) {
      if (dipilih.has(t["ni-varian"])) tambah(bahan, t["ni-bahan-baku"], l.jumlah * t.jumlah);
    }
  }
  return { bahan, dipesan };
}

/**
 * The remaining stock of every product of the catalogue. A product without a recipe: its stock
 * less its ordered quantities, not rounded. With a recipe: the smallest (remaining raw material / the first
 * recipe amount for it), rounded toward −∞, over the recipe's raw materials that the snapshot
 * lists. A raw material whose recipe amount is not above 0 sets no limit; a recipe none of whose
 * raw materials sets one counts like no recipe.
 */
export function hitungSisaStok(
  etalase: Sumber<Etalase>,
  stok: Sumber<StokEtalase>,
  pesanan: readonly ItemPesanan[],
): Map<string, number> {
  const hasil = new Map<string, number>();
  if (!ada(etalase) || !ada(stok)) return hasil;
  const { produk: stokProduk, bahan: stokBahan } = stokMenurutNi(stok);
  const { bahan, dipesan } = pemakaian(etalase, pesanan);

  const dariResep = (p: ProdukEtalase): number | undefined => {
    let terkecil: number | undefined;
    const dilihat = new Set<string>();
    for (const r of p["relasi-bahan-baku"]) {
      if (dilihat.has(r.ni)) continue; // the first entry for a raw material is its divisor
      dilihat.add(r.ni);
      const ada = stokBahan.get(r.ni);
      if (ada === undefined || !(r.jumlah > 0)) continue;
      const q = (ada - (bahan.get(r.ni) ?? 0)) / r.jumlah;
      if (terkecil === undefined || q < terkecil) terkecil = q;
    }
    return terkecil;
  };

  for (const p of etalase.produk) {
    // Only the recipe's quotient is rounded; a product's own stock keeps its fraction.
    const resep = p["relasi-bahan-baku"].length > 0 ? dariResep(p) : undefined;
    hasil.set(p.ni, resep !== undefined ? bulatBawah(resep) : tanpaDerau((stokProduk.get(p.ni) ?? 0) - (dipesan.get(p.ni) ?? 0)));
  }
  return hasil;
}

/** `SisaStok`: product id to its remaining stock; 0 for a product the figures do not cover. */
export function SisaStok(
  etalase: Sumber<Etalase>,
  stok: Sumber<StokEtalase>,
  pesanan: readonly ItemPesanan[],
): (ni: string) => number {
  const peta = hitungSisaStok(etalase, stok, pesanan);
  return (ni) => peta.get(ni) ?? 0;
}
