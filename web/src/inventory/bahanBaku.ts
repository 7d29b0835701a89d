// The raw-material record: as the form sends it, as the single read fills the form, its save
// checks, and the list entries that the list view and the pickers read.
import { periksaNama, periksaSatuan, periksaStok, type Periksa } from "../foundation/kit/formulirRekaman";
import { bacaSatuan, bidangSatuan, namaSatuan, type Satuan } from "../foundation/kit/Satuan";
import { bidangStatus, statusTerkirim } from "../foundation/fields/KolomStatus";
import {
  ambilBidang,
  bacaEntriBernama,
  bacaDaftar,
  bacaRekaman,
  bidangAngka,
  bidangDaftarNi,
  bidangTeks,
  type EntriBernama,
  type SkemaRekaman,
} from "../server/balasan";

/** A raw material's fields after its id and its place, in the order the form sends them. */
export interface IsianBahanBaku {
  "relasi-penyedia": string[];
  sku: string;
  nama: string;
  deskripsi: string;
  harga: number;
  satuan: Satuan;
  stok: number;
  "stok-minimum": number;
  lokasi: string;
  "kode-batang": string;
  "kode-cepat-tanggap": string;
  /** The record status, or "" while none is chosen (sent as "None"). */
  tipe: string;
}

export interface BahanBaku extends IsianBahanBaku {
  ni: string;
  "ni-tempat-usaha": string;
}

export const BAHAN_BAKU_BARU: IsianBahanBaku = {
  "relasi-penyedia": [],
  sku: "",
  nama: "",
  deskripsi: "",
  harga: 0,
  satuan: {},
  stok: 0,
  "stok-minimum": 0,
  lokasi: "",
  "kode-batang": "",
  "kode-cepat-tanggap": "",
  tipe: "",
};

/** The texts of the raw-material picker of the product and stock transaction forms. */
export const PEMILIH_BAHAN_BAKU = { teks: "Bahan baku", judul: "Pilih Bahan Baku", kosong: "Tidak ada bahan baku yang tersedia" };

/** The checks of a raw material's fields, in their fixed order (after the session check). */
export const PERIKSA_BAHAN_BAKU: readonly Periksa<IsianBahanBaku>[] = [
  periksaNama,
  (b) => !(b.harga > 0) && "Harga tidak boleh kosong",
  periksaSatuan,
  periksaStok,
];

export function buatBahanBaku(ni: string, niTempatUsaha: string, isi: IsianBahanBaku): BahanBaku {
  return {
    ni,
    "ni-tempat-usaha": niTempatUsaha,
    "relasi-penyedia": [...isi["relasi-penyedia"]],
    sku: isi.sku,
    nama: isi.nama,
    deskripsi: isi.deskripsi,
    harga: isi.harga,
    satuan: { ...isi.satuan },
    stok: isi.stok,
    "stok-minimum": isi["stok-minimum"],
    lokasi: isi.lokasi,
    "kode-batang": isi["kode-batang"],
    "kode-cepat-tanggap": isi["kode-cepat-tanggap"],
    tipe: statusTerkirim(isi.tipe),
  };
}

const SKEMA_BAHAN_BAKU: SkemaRekaman<IsianBahanBaku> = {
  "relasi-penyedia": bidangDaftarNi,
  sku: bidangTeks,
  nama: bidangTeks,
  deskripsi: bidangTeks,
  harga: bidangAngka,
  satuan: bidangSatuan,
  stok: bidangAngka,
  "stok-minimum": bidangAngka,
  lokasi: bidangTeks,
  "kode-batang": bidangTeks,
  "kode-cepat-tanggap": bidangTeks,
  tipe: bidangStatus,
};

/** The single read's raw material (the reply's first element), by the field rule of `server/balasan.ts`. */
export function bacaBahanBaku(e: unknown): IsianBahanBaku | undefined {
  return bacaRekaman(e, SKEMA_BAHAN_BAKU);
}

/** The raw-material list ("/marvoki/manajemen/unduh-bahan-baku"): {ni, nama} per raw material. */
export const bacaDaftarBahanBaku = bacaDaftar(bacaEntriBernama);

/** A raw material to choose in a recipe: its own unit gives the dimension of the amounts entered for it. */
export interface EntriBahanBaku extends EntriBernama {
  satuan: Satuan;
}

/** The raw-material list as the recipe pickers read it: entries without an id or without a unit
 *  (nothing to measure in) are left out. */
export const bacaDaftarBahanBakuBersatuan = bacaDaftar<EntriBahanBaku>((e) => {
  const entri = bacaEntriBernama(e);
  const satuan = bacaSatuan(ambilBidang(e, "satuan"));
  if (!entri || !satuan || namaSatuan(satuan) === "") return undefined;
  return { ...entri, satuan };
});
