// The product record: as the form holds it, as the form sends it (in its field order), as the
// single read and the list give it, and the checks of a save in their fixed order.
import { BacaGambar, GambarSiapKirim, PESAN_GAMBAR_BELUM_SIAP, type Gambar } from "../foundation/Gambar";
import type { Periksa } from "../foundation/formulirRekaman";
import { bacaSatuanAtauKosong, namaSatuan, type Satuan } from "../foundation/Satuan";
import { Bidang, DaftarUtuh, TeksAtauKosong, TeksNi, bacaDaftar, objek } from "../server/balasan";

/** A variant group's own entry (`ni-varian` null, `harga` 0) or an option's with its extra price. */
export interface RelasiVarian {
  ni: string;
  "ni-varian": string | null;
  konten: { harga: number };
}

/** A raw material used per unit sold: its id, the amount and the amount's unit. */
export interface RelasiBahanBaku {
  ni: string;
  konten: { satuan: Satuan; jumlah: number };
}

/** Extra raw materials when the option `ni` is chosen. */
export interface RelasiVarianBahanBaku {
  ni: string;
  "relasi-bahan-baku": RelasiBahanBaku[];
}

/** Every field of a product but its id and its place: what the form edits. */
export interface IsianProduk {
  "relasi-kategori-produk": string[];
  "relasi-penyedia": string[];
  "relasi-varian": RelasiVarian[];
  "relasi-bahan-baku": RelasiBahanBaku[];
  "relasi-varian-bahan-baku": RelasiVarianBahanBaku[];
  sku: string;
  nama: string;
  deskripsi: string;
  "harga-modal": number;
  "harga-jual": number;
  satuan: Satuan;
  "pembelian-minimum": number;
  stok: number;
  "stok-minimum": number;
  lokasi: string;
  gambar: Gambar;
  "kode-batang": string;
  "kode-cepat-tanggap": string;
  "target-penjualan-harian": number;
  /** The status text; "" while none is chosen (sent as "None"). */
  tipe: string;
}

export interface Produk extends IsianProduk {
  ni: string;
  "ni-tempat-usaha": string;
}

export const PRODUK_BARU: IsianProduk = {
  "relasi-kategori-produk": [],
  "relasi-penyedia": [],
  "relasi-varian": [],
  "relasi-bahan-baku": [],
  "relasi-varian-bahan-baku": [],
  sku: "",
  nama: "",
  deskripsi: "",
  "harga-modal": 0,
  "harga-jual": 0,
  satuan: {},
  "pembelian-minimum": 0,
  stok: 0,
  "stok-minimum": 0,
  lokasi: "",
  gambar: null,
  "kode-batang": "",
  "kode-cepat-tanggap": "",
  "target-penjualan-harian": 0,
  tipe: "",
};

/** The product as sent, in its field order; an empty status goes as "None". */
export function buatProduk(ni: string, niTempatUsaha: string, p: IsianProduk): Produk {
  return {
    ni,
    "ni-tempat-usaha": niTempatUsaha,
    "relasi-kategori-produk": [...p["relasi-kategori-produk"]],
    "relasi-penyedia": [...p["relasi-penyedia"]],
    "relasi-varian": p["relasi-varian"].map((r) => ({
      ni: r.ni,
      "ni-varian": r["ni-varian"],
      konten: { harga: r.konten.harga },
    })),
    "relasi-bahan-baku": p["relasi-bahan-baku"].map(salinBahan),
    "relasi-varian-bahan-baku": p["relasi-varian-bahan-baku"].map((v) => ({
      ni: v.ni,
      "relasi-bahan-baku": v["relasi-bahan-baku"].map(salinBahan),
    })),
    sku: p.sku,
    nama: p.nama,
    deskripsi: p.deskripsi,
    "harga-modal": p["harga-modal"],
    "harga-jual": p["harga-jual"],
    satuan: { ...p.satuan },
    "pembelian-minimum": p["pembelian-minimum"],
    stok: p.stok,
    "stok-minimum": p["stok-minimum"],
    lokasi: p.lokasi,
    gambar: p.gambar,
    "kode-batang": p["kode-batang"],
    "kode-cepat-tanggap": p["kode-cepat-tanggap"],
    "target-penjualan-harian": p["target-penjualan-harian"],
    tipe: p.tipe === "" ? "None" : p.tipe,
  };
}

function salinBahan(r: RelasiBahanBaku): RelasiBahanBaku {
  return { ni: r.ni, konten: { satuan: { ...r.konten.satuan }, jumlah: r.konten.jumlah } };
}

/** The checks of a save after the session check, in their fixed order; the first message wins. */
export const PERIKSA_PRODUK: readonly Periksa<IsianProduk>[] = [
  (p) => p.nama.length < 3 && "Nama tidak boleh kurang dari 3 karakter",
  (p) => p["harga-modal"] <= 0 && "Harga modal tidak boleh kosong",
  (p) => p["harga-jual"] <= 0 && "Harga jual tidak boleh kosong",
  (p) => namaSatuan(p.satuan) === "" && "Satuan tidak boleh kosong",
  (p) => p["pembelian-minimum"] <= 0 && "Pembelian minimum tidak boleh kosong",
  (p) => p.stok < 0 && "Stok tidak boleh kurang dari 0",
  // A picture the picker has not re-encoded yet still holds the server's id.
  (p) => !GambarSiapKirim(p.gambar) && PESAN_GAMBAR_BELUM_SIAP,
];

// Reading a product from the server. A field of the wrong kind makes the whole record
// unreadable (the form shows the error view): a save built from a half-read record would
// overwrite what the server holds.

const TIDAK_TERBACA = Symbol("tidak-terbaca");
type Hasil<T> = T | typeof TIDAK_TERBACA;

function teksPilihan(v: unknown): Hasil<string> {
  if (v === undefined || v === null) return "";
  return typeof v === "string" ? v : TIDAK_TERBACA;
}

function bilangan(v: unknown): Hasil<number> {
  if (v === undefined || v === null) return 0;
  return typeof v === "number" && Number.isSafeInteger(v) ? v : TIDAK_TERBACA;
}

function daftar<T>(v: unknown, baca: (e: unknown) => T | undefined): Hasil<T[]> {
  if (v === undefined || v === null) return [];
  return DaftarUtuh(v, baca) ?? TIDAK_TERBACA;
}

const teksNi = (e: unknown) => (typeof e === "string" && e !== "" ? e : undefined);

function bacaRelasiBahanBaku(e: unknown): RelasiBahanBaku | undefined {
  const ni = teksNi(Bidang(e, "ni"));
  const konten = Bidang(e, "konten");
  const satuan = bacaSatuanAtauKosong(Bidang(konten, "satuan"));
  const jumlah = Bidang(konten, "jumlah");
  if (!ni || !satuan || typeof jumlah !== "number" || !Number.isSafeInteger(jumlah)) return undefined;
  return { ni, konten: { satuan, jumlah } };
}

function bacaRelasiVarian(e: unknown): RelasiVarian | undefined {
  const ni = teksNi(Bidang(e, "ni"));
  const induk = Bidang(e, "ni-varian");
  const harga = Bidang(Bidang(e, "konten"), "harga");
  if (!ni || (induk !== null && !teksNi(induk))) return undefined;
  if (typeof harga !== "number" || !Number.isSafeInteger(harga)) return undefined;
  return { ni, "ni-varian": induk as string | null, konten: { harga } };
}

function bacaRelasiVarianBahanBaku(e: unknown): RelasiVarianBahanBaku | undefined {
  const ni = teksNi(Bidang(e, "ni"));
  const bahan = daftar(Bidang(e, "relasi-bahan-baku"), bacaRelasiBahanBaku);
  return ni && bahan !== TIDAK_TERBACA ? { ni, "relasi-bahan-baku": bahan } : undefined;
}

function bacaGambarRekaman(v: unknown): Hasil<Gambar> {
  if (v === undefined || v === null) return null;
  return BacaGambar(v) ?? TIDAK_TERBACA;
}

/** The product to edit (the single read's first element); undefined when it cannot be read whole. */
export function bacaProduk(e: unknown): IsianProduk | undefined {
  if (!objek(e)) return undefined;
  const satuan = bacaSatuanAtauKosong(e.satuan);
  const p = {
    "relasi-kategori-produk": daftar(e["relasi-kategori-produk"], teksNi),
    "relasi-penyedia": daftar(e["relasi-penyedia"], teksNi),
    "relasi-varian": daftar(e["relasi-varian"], bacaRelasiVarian),
    "relasi-bahan-baku": daftar(e["relasi-bahan-baku"], bacaRelasiBahanBaku),
    "relasi-varian-bahan-baku": daftar(e["relasi-varian-bahan-baku"], bacaRelasiVarianBahanBaku),
    sku: teksPilihan(e.sku),
    nama: teksPilihan(e.nama),
    deskripsi: teksPilihan(e.deskripsi),
    "harga-modal": bilangan(e["harga-modal"]),
    "harga-jual": bilangan(e["harga-jual"]),
    satuan: satuan ?? TIDAK_TERBACA,
    "pembelian-minimum": bilangan(e["pembelian-minimum"]),
    stok: bilangan(e.stok),
    "stok-minimum": bilangan(e["stok-minimum"]),
    lokasi: teksPilihan(e.lokasi),
    gambar: bacaGambarRekaman(e.gambar),
    "kode-batang": teksPilihan(e["kode-batang"]),
    "kode-cepat-tanggap": teksPilihan(e["kode-cepat-tanggap"]),
    "target-penjualan-harian": bilangan(e["target-penjualan-harian"]),
    // "None" is the status of a product saved without one: the select shows no choice.
    tipe: e.tipe === "None" ? "" : teksPilihan(e.tipe),
  };
  return Object.values(p).includes(TIDAK_TERBACA) ? undefined : (p as IsianProduk);
}

/** A product of the list. */
export interface EntriProduk {
  ni: string;
  nama: string;
  gambar: Gambar;
}

/** The product list: entries without an id are left out. */
export const bacaDaftarProduk = bacaDaftar<EntriProduk>((e) => {
  const ni = TeksNi(Bidang(e, "ni"));
  if (ni === "") return undefined;
  return { ni, nama: TeksAtauKosong(Bidang(e, "nama")), gambar: BacaGambar(Bidang(e, "gambar")) };
});
