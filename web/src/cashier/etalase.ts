// The catalogue and the stock snapshot as the cashier reads them, and their readers. A reply of
// the wrong shape counts as a failed read.
import { bidangGambar, type Gambar } from "../foundation/media/Gambar";
import { bacaSatuan, type Satuan } from "../foundation/kit/Satuan";
import {
  daftarUtuh,
  bacaAngka,
  bacaRekaman,
  bacaSatuWajib,
  bacaTeks,
  bidangWajib,
  daftarTerbaca,
  type BacaBidang,
  type SkemaRekaman,
} from "../server/balasan";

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

// How the cashier reads its records: a field that the sale or the stock figures rely on must be
// there and of its kind; a malformed product is left out of the catalogue, and only it.
const teks = bidangWajib(bacaTeks);
const angka = bidangWajib(bacaAngka);
const bulat = bidangWajib((v) => (Number.isInteger(v) ? (v as number) : undefined));
const daftar = <T>(baca: (e: unknown) => T | undefined): BacaBidang<T[]> => bidangWajib((v) => daftarUtuh(v, baca));
const rekaman = <R>(skema: SkemaRekaman<R>) => (e: unknown): R | undefined => bacaRekaman(e, skema);

const entriNiNama = rekaman({ ni: teks, nama: teks });
const grup = rekaman<Grup>({ ni: teks, nama: teks, sub: daftar(entriNiNama) });

const produk = rekaman<ProdukEtalase>({
  ni: teks,
  nama: teks,
  harga: angka,
  satuan: bidangWajib(bacaSatuan),
  "pembelian-minimum": bulat,
  gambar: bidangGambar,
  "relasi-kategori-produk": daftar(rekaman({ ni: teks })),
  "relasi-varian": daftar(rekaman({ ni: teks, harga: angka })),
  "relasi-bahan-baku": daftar(rekaman({ ni: teks, jumlah: angka })),
  "relasi-varian-bahan-baku": daftar(rekaman({ "ni-varian": teks, "ni-bahan-baku": teks, jumlah: angka })),
});

const niStok = rekaman({ ni: teks, stok: angka });

/** The catalogue reply: its first element; a reply without one is a failed read. */
export const bacaEtalase = bacaSatuWajib(
  rekaman<Etalase>({
    "kategori-produk": daftar(grup),
    // A malformed product is left out, and only it: the rest can still be sold.
    produk: bidangWajib((v) => daftarTerbaca(v, produk)),
    varian: daftar(grup),
  }),
);

/** The stock snapshot reply: its first element; a reply without one is a failed read. */
export const bacaStokEtalase = bacaSatuWajib(rekaman<StokEtalase>({ produk: daftar(niStok), "bahan-baku": daftar(niStok) }));
