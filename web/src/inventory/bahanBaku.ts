// The raw-material record: as the form sends it, as the single read fills the form, its save
// checks, and the list entries that the list view and the pickers read.
import type { Periksa } from "../foundation/formulirRekaman";
import { bacaSatuan, namaSatuan, type Satuan } from "../foundation/Satuan";
import { AngkaAtauNol, Bidang, TeksAtauKosong, TeksNi, bacaDaftar, objek } from "../server/balasan";
import { bacaEntriBernama } from "./penyedia";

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

export const PESAN_NAMA_BAHAN_PENDEK = "Nama tidak boleh kurang dari 3 karakter";
export const PESAN_HARGA_KOSONG = "Harga tidak boleh kosong";
export const PESAN_SATUAN_KOSONG = "Satuan tidak boleh kosong";
export const PESAN_STOK_NEGATIF = "Stok tidak boleh kurang dari 0";

/** The checks of a raw material's fields, in their fixed order (after the session check). */
export const PERIKSA_BAHAN_BAKU: readonly Periksa<IsianBahanBaku>[] = [
  (b) => [...b.nama].length < 3 && PESAN_NAMA_BAHAN_PENDEK,
  (b) => !(b.harga > 0) && PESAN_HARGA_KOSONG,
  (b) => namaSatuan(b.satuan) === "" && PESAN_SATUAN_KOSONG,
  (b) => b.stok < 0 && PESAN_STOK_NEGATIF,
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
    tipe: isi.tipe === "" ? "None" : isi.tipe,
  };
}

/**
 * The single read's raw material (the reply's first element). A text field that is missing or
 * not a text is empty, a number that is not one is 0, a unit of the wrong shape is no unit, and
 * supplier ids that are not texts are dropped.
 */
export function bacaBahanBaku(e: unknown): IsianBahanBaku | undefined {
  if (!objek(e)) return undefined;
  const relasi = e["relasi-penyedia"];
  return {
    "relasi-penyedia": Array.isArray(relasi) ? relasi.filter((ni): ni is string => typeof ni === "string") : [],
    sku: TeksAtauKosong(e.sku),
    nama: TeksAtauKosong(e.nama),
    deskripsi: TeksAtauKosong(e.deskripsi),
    harga: AngkaAtauNol(e.harga),
    satuan: bacaSatuan(e.satuan) ?? {},
    stok: AngkaAtauNol(e.stok),
    "stok-minimum": AngkaAtauNol(e["stok-minimum"]),
    lokasi: TeksAtauKosong(e.lokasi),
    "kode-batang": TeksAtauKosong(e["kode-batang"]),
    "kode-cepat-tanggap": TeksAtauKosong(e["kode-cepat-tanggap"]),
    tipe: TeksAtauKosong(e.tipe),
  };
}

/** The raw-material list ("/marvoki/manajemen/unduh-bahan-baku"): {ni, nama} per raw material. */
export const bacaDaftarBahanBaku = bacaDaftar(bacaEntriBernama);

/** A raw material to choose in a recipe: its own unit gives the dimension of the amounts entered for it. */
export interface EntriBahanBaku {
  ni: string;
  nama: string;
  satuan: Satuan;
}

/** The raw-material list as the recipe pickers read it: entries without an id or without a unit
 *  (nothing to measure in) are left out. */
export const bacaDaftarBahanBakuBersatuan = bacaDaftar<EntriBahanBaku>((e) => {
  const ni = TeksNi(Bidang(e, "ni"));
  const satuan = bacaSatuan(Bidang(e, "satuan"));
  if (ni === "" || !satuan || namaSatuan(satuan) === "") return undefined;
  return { ni, nama: TeksAtauKosong(Bidang(e, "nama")), satuan };
});
