// The product record: as the form holds it, as the form sends it (in its field order), as the
// single read and the list give it, and the checks of a save in their fixed order.
import {
  bacaEntriBergambar,
  bidangGambar,
  gambarSiapKirim,
  PESAN_GAMBAR_BELUM_SIAP,
  type EntriBergambar,
  type Gambar,
} from "../foundation/media/Gambar";
import { periksaNama, periksaSatuan, periksaStok, type Periksa } from "../foundation/kit/formulirRekaman";
import { bidangStatus, statusTerkirim } from "../foundation/fields/KolomStatus";
import { bidangSatuan, type Satuan } from "../foundation/kit/Satuan";
import {
  bacaDaftar,
  bacaRekaman,
  bidang,
  bidangAngka,
  bidangDaftar,
  bidangDaftarNi,
  bidangNi,
  bidangObjek,
  bidangTeks,
  teksNiDaftar,
  type SkemaRekaman,
} from "../server/balasan";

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
    tipe: statusTerkirim(p.tipe),
  };
}

function salinBahan(r: RelasiBahanBaku): RelasiBahanBaku {
  return { ni: r.ni, konten: { satuan: { ...r.konten.satuan }, jumlah: r.konten.jumlah } };
}

/** The checks of a save after the session check, in their fixed order; the first message wins. */
export const PERIKSA_PRODUK: readonly Periksa<IsianProduk>[] = [
  periksaNama,
  (p) => p["harga-modal"] <= 0 && "Harga modal tidak boleh kosong",
  (p) => p["harga-jual"] <= 0 && "Harga jual tidak boleh kosong",
  periksaSatuan,
  (p) => p["pembelian-minimum"] <= 0 && "Pembelian minimum tidak boleh kosong",
  periksaStok,
  // A picture the picker has not re-encoded yet still holds the server's id.
  (p) => !gambarSiapKirim(p.gambar) && PESAN_GAMBAR_BELUM_SIAP,
];

// Reading a product from the server, by the field rule of `server/balasan.ts`.

const bacaRelasiBahanBaku = (e: unknown): RelasiBahanBaku | undefined =>
  bacaRekaman(e, { ni: bidangNi, konten: bidangObjek({ satuan: bidangSatuan, jumlah: bidangAngka }) });

const bacaRelasiVarian = (e: unknown): RelasiVarian | undefined =>
  bacaRekaman(e, {
    ni: bidangNi,
    "ni-varian": bidang<string | null>(null, teksNiDaftar),
    konten: bidangObjek({ harga: bidangAngka }),
  });

const bacaRelasiVarianBahanBaku = (e: unknown): RelasiVarianBahanBaku | undefined =>
  bacaRekaman(e, { ni: bidangNi, "relasi-bahan-baku": bidangDaftar(bacaRelasiBahanBaku) });

const SKEMA_PRODUK: SkemaRekaman<IsianProduk> = {
  "relasi-kategori-produk": bidangDaftarNi,
  "relasi-penyedia": bidangDaftarNi,
  "relasi-varian": bidangDaftar(bacaRelasiVarian),
  "relasi-bahan-baku": bidangDaftar(bacaRelasiBahanBaku),
  "relasi-varian-bahan-baku": bidangDaftar(bacaRelasiVarianBahanBaku),
  sku: bidangTeks,
  nama: bidangTeks,
  deskripsi: bidangTeks,
  "harga-modal": bidangAngka,
  "harga-jual": bidangAngka,
  satuan: bidangSatuan,
  "pembelian-minimum": bidangAngka,
  stok: bidangAngka,
  "stok-minimum": bidangAngka,
  lokasi: bidangTeks,
  gambar: bidangGambar,
  "kode-batang": bidangTeks,
  "kode-cepat-tanggap": bidangTeks,
  "target-penjualan-harian": bidangAngka,
  tipe: bidangStatus,
};

/** The product to edit (the single read's first element); undefined when it cannot be read whole. */
export function bacaProduk(e: unknown): IsianProduk | undefined {
  return bacaRekaman(e, SKEMA_PRODUK);
}

/** A product of the list. */
export type EntriProduk = EntriBergambar;

/** The product list: entries without an id are left out. */
export const bacaDaftarProduk = bacaDaftar<EntriProduk>(bacaEntriBergambar);
