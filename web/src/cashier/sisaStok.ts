// Remaining stock: how many more units of each product the stock allows, with the order in
// progress taken into account. Worked out in the page; nothing is sent.
import { tanpaDerau } from "../foundation/helpers/bilangan";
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

type Pemakaian = ReturnType<typeof pemakaian>;
type TabelStok = ReturnType<typeof stokMenurutNi>;

/**
 * The remaining stock of one product. Without a recipe: its stock less its ordered quantities,
 * not rounded. With a recipe: the smallest (remaining raw material / the first recipe amount for
 * it), rounded toward −∞, over the recipe's raw materials that the snapshot lists. A raw material
 * whose recipe amount is not above 0 sets no limit; a recipe none of whose raw materials sets one
 * counts like no recipe.
 */
function sisaProduk(p: ProdukEtalase, stok: TabelStok, { bahan, dipesan }: Pemakaian): number {
  let terkecil: number | undefined;
  const dilihat = new Set<string>();
  for (const r of p["relasi-bahan-baku"]) {
    if (dilihat.has(r.ni)) continue; // the first entry for a raw material is its divisor
    dilihat.add(r.ni);
    const ada = stok.bahan.get(r.ni);
    if (ada === undefined || !(r.jumlah > 0)) continue;
    const q = (ada - (bahan.get(r.ni) ?? 0)) / r.jumlah;
    if (terkecil === undefined || q < terkecil) terkecil = q;
  }
  // Only the recipe's quotient is rounded; a product's own stock keeps its fraction.
  if (terkecil !== undefined) return bulatBawah(terkecil);
  return tanpaDerau((stok.produk.get(p.ni) ?? 0) - (dipesan.get(p.ni) ?? 0));
}

const TANPA_PESANAN: Pemakaian = { bahan: new Map(), dipesan: new Map() };
const KOSONG: ReadonlyMap<string, number> = new Map();

// The figures without an order, per catalogue and snapshot: worked out once per snapshot.
const tabelAwal = new WeakMap<Etalase, WeakMap<StokEtalase, ReadonlyMap<string, number>>>();
// Per catalogue: the ids of the products whose recipe holds each raw material.
const tabelResep = new WeakMap<Etalase, Map<string, Set<string>>>();

function sisaAwal(etalase: Etalase, stok: StokEtalase): ReadonlyMap<string, number> {
  let perStok = tabelAwal.get(etalase);
  if (!perStok) tabelAwal.set(etalase, (perStok = new WeakMap()));
  let awal = perStok.get(stok);
  if (!awal) {
    const tabel = stokMenurutNi(stok);
    awal = new Map(etalase.produk.map((p) => [p.ni, sisaProduk(p, tabel, TANPA_PESANAN)]));
    perStok.set(stok, awal);
  }
  return awal;
}

function produkMenurutBahan(etalase: Etalase): Map<string, Set<string>> {
  let t = tabelResep.get(etalase);
  if (!t) {
    t = new Map();
    for (const p of etalase.produk) {
      for (const r of p["relasi-bahan-baku"]) {
        let ni = t.get(r.ni);
        if (!ni) t.set(r.ni, (ni = new Set()));
        ni.add(p.ni);
      }
    }
    tabelResep.set(etalase, t);
  }
  return t;
}

/** The remaining stock split for a view that shows it per product; see perubahanSisaStok. */
export interface SisaStok {
  /** Every product's figure without an order: the same map while the catalogue and the snapshot stay. */
  awal: ReadonlyMap<string, number>;
  /** The figures of the products the order can move (those it holds and those whose recipe uses a raw material it uses). */
  ubah: ReadonlyMap<string, number>;
}

/**
 * The remaining stock (see sisaProduk) as the figures without an order and those that the order
 * moves: a change of the order works out only the products it touches. A product's figure is
 * its `ubah` entry, else its `awal` entry; without a catalogue or a snapshot both are empty.
 */
export function perubahanSisaStok(
  etalase: Sumber<Etalase>,
  stok: Sumber<StokEtalase>,
  pesanan: readonly ItemPesanan[],
): SisaStok {
  if (!ada(etalase) || !ada(stok)) return { awal: KOSONG, ubah: KOSONG };
  const awal = sisaAwal(etalase, stok);
  if (pesanan.length === 0) return { awal, ubah: KOSONG };
  const dipakai = pemakaian(etalase, pesanan);
  const tersentuh = new Set(dipakai.dipesan.keys());
  const resep = produkMenurutBahan(etalase);
  for (const ni of dipakai.bahan.keys()) for (const p of resep.get(ni) ?? []) tersentuh.add(p);
  const produk = produkMenurutNi(etalase);
  const tabel = stokMenurutNi(stok);
  const ubah = new Map<string, number>();
  for (const ni of tersentuh) {
    const p = produk.get(ni);
    if (p) ubah.set(ni, sisaProduk(p, tabel, dipakai));
  }
  return { awal, ubah };
}

/** The remaining stock of every product of the catalogue (see sisaProduk), with the order taken into account. */
export function hitungSisaStok(
  etalase: Sumber<Etalase>,
  stok: Sumber<StokEtalase>,
  pesanan: readonly ItemPesanan[],
): Map<string, number> {
  const { awal, ubah } = perubahanSisaStok(etalase, stok, pesanan);
  return new Map([...awal, ...ubah]);
}

/** The remaining stock as the cards and order lines read it: product id to its figure; 0 for a product the figures do not cover. */
export function sisaStok(
  etalase: Sumber<Etalase>,
  stok: Sumber<StokEtalase>,
  pesanan: readonly ItemPesanan[],
): (ni: string) => number {
  const peta = hitungSisaStok(etalase, stok, pesanan);
  return (ni) => peta.get(ni) ?? 0;
}
