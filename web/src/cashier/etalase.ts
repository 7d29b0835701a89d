// The catalogue and the stock snapshot as the cashier reads them, and the checks that turn a
// server reply into one of them. A reply of the wrong shape counts as a failed read.
import type { Gambar } from "../foundation/media/Gambar";
import { GAGAL } from "../server/panggilApi";
import { DaftarUtuh, type Sumber } from "../server/balasan";
import { bacaSatuan, type Satuan } from "../foundation/kit/Satuan";

export interface Grup {
  ni: string;
  nama: string;
  sub: { ni: string; nama: string }[];
}

export interface ProdukEtalase {
  ni: string;
  nama: string;
  harga: number;
  satuan: Satuan;
  "pembelian-minimum": number;
  gambar: Gambar;
  "relasi-kategori-produk": { ni: string }[];
  "relasi-varian": { ni: string; harga: number }[];
  "relasi-bahan-baku": { ni: string; jumlah: number }[];
  "relasi-varian-bahan-baku": { "ni-varian": string; "ni-bahan-baku": string; jumlah: number }[];
}

export interface Etalase {
  "kategori-produk": Grup[];
  produk: ProdukEtalase[];
  varian: Grup[];
}

export interface StokEtalase {
  produk: { ni: string; stok: number }[];
  "bahan-baku": { ni: string; stok: number }[];
}


type Rekaman = Record<string, unknown>;

function rekaman(x: unknown): x is Rekaman {
  return typeof x === "object" && x !== null && !Array.isArray(x);
}
const teks = (x: unknown): x is string => typeof x === "string";
const angka = (x: unknown): x is number => typeof x === "number" && Number.isFinite(x);

/** The elements that `cek` accepts, in order; undefined only when `x` is not a list. */
function daftarYangSah<T>(x: unknown, cek: (e: unknown) => T | undefined): T[] | undefined {
  if (!Array.isArray(x)) return undefined;
  return x.map(cek).filter((v): v is T => v !== undefined);
}

function entriNi(e: unknown): { ni: string } | undefined {
  return rekaman(e) && teks(e.ni) ? { ni: e.ni } : undefined;
}

function entriNiNama(e: unknown): { ni: string; nama: string } | undefined {
  return rekaman(e) && teks(e.ni) && teks(e.nama) ? { ni: e.ni, nama: e.nama } : undefined;
}

function grup(e: unknown): Grup | undefined {
  if (!rekaman(e) || !teks(e.ni) || !teks(e.nama)) return undefined;
  const sub = DaftarUtuh(e.sub, entriNiNama);
  return sub && { ni: e.ni, nama: e.nama, sub };
}

function gambar(x: unknown): Gambar | undefined {
  if (x === null) return null;
  return rekaman(x) && teks(x.sumber) ? { sumber: x.sumber, deskripsi: teks(x.deskripsi) ? x.deskripsi : "" } : undefined;
}

function niHarga(e: unknown): { ni: string; harga: number } | undefined {
  return rekaman(e) && teks(e.ni) && angka(e.harga) ? { ni: e.ni, harga: e.harga } : undefined;
}

function niJumlah(e: unknown): { ni: string; jumlah: number } | undefined {
  return rekaman(e) && teks(e.ni) && angka(e.jumlah) ? { ni: e.ni, jumlah: e.jumlah } : undefined;
}

function tambahanBahan(e: unknown): ProdukEtalase["relasi-varian-bahan-baku"][number] | undefined {
  if (!rekaman(e) || !teks(e["ni-varian"]) || !teks(e["ni-bahan-baku"]) || !angka(e.jumlah)) return undefined;
  return { "ni-varian": e["ni-varian"], "ni-bahan-baku": e["ni-bahan-baku"], jumlah: e.jumlah };
}

function produk(e: unknown): ProdukEtalase | undefined {
  if (!rekaman(e) || !teks(e.ni) || !teks(e.nama) || !angka(e.harga)) return undefined;
  const min = e["pembelian-minimum"];
  if (!angka(min) || !Number.isInteger(min)) return undefined;
  const s = bacaSatuan(e.satuan);
  const g = gambar(e.gambar ?? null);
  const kategori = DaftarUtuh(e["relasi-kategori-produk"], entriNi);
  const varian = DaftarUtuh(e["relasi-varian"], niHarga);
  const bahan = DaftarUtuh(e["relasi-bahan-baku"], niJumlah);
  const tambahan = DaftarUtuh(e["relasi-varian-bahan-baku"], tambahanBahan);
  if (!s || g === undefined || !kategori || !varian || !bahan || !tambahan) return undefined;
  return {
    ni: e.ni,
    nama: e.nama,
    harga: e.harga,
    satuan: s,
    "pembelian-minimum": min,
    gambar: g,
    "relasi-kategori-produk": kategori,
    "relasi-varian": varian,
    "relasi-bahan-baku": bahan,
    "relasi-varian-bahan-baku": tambahan,
  };
}

function niStok(e: unknown): { ni: string; stok: number } | undefined {
  return rekaman(e) && teks(e.ni) && angka(e.stok) ? { ni: e.ni, stok: e.stok } : undefined;
}

/** A reply whose first element `baca` accepts gives that record; a text, null or anything else
 *  keeps the read's states (text: failure, null: nothing); a malformed list is a failure. */
function bacaJawaban<T>(jawaban: unknown, baca: (x: unknown) => T | undefined): Sumber<T> {
  if (jawaban === null || teks(jawaban)) return jawaban;
  if (!Array.isArray(jawaban)) return GAGAL;
  return baca(jawaban[0]) ?? GAGAL;
}

export function bacaEtalase(jawaban: unknown): Sumber<Etalase> {
  return bacaJawaban(jawaban, (x) => {
    if (!rekaman(x)) return undefined;
    const kategori = DaftarUtuh(x["kategori-produk"], grup);
    // A malformed product is left out, and only it: the rest can still be sold.
    const semua = daftarYangSah(x.produk, produk);
    const varian = DaftarUtuh(x.varian, grup);
    return kategori && semua && varian ? { "kategori-produk": kategori, produk: semua, varian } : undefined;
  });
}

export function bacaStokEtalase(jawaban: unknown): Sumber<StokEtalase> {
  return bacaJawaban(jawaban, (x) => {
    if (!rekaman(x)) return undefined;
    const p = DaftarUtuh(x.produk, niStok);
    const b = DaftarUtuh(x["bahan-baku"], niStok);
    return p && b ? { produk: p, "bahan-baku": b } : undefined;
  });
}

