// The stock transaction: its lines, the item choices the server offers for a supplier, the
// grouping of the transaction types, the save checks and the record the form sends.
import type { Penyesuaian } from "../cashier/rincian";
import { periksaSesi, type Periksa } from "../foundation/kit/formulirRekaman";
import { bacaKunci } from "../foundation/host/penyimpanan";
import { bacaSatuan, type Satuan } from "../foundation/kit/Satuan";
import { angkaAtauNol, PESAN_SESI_TIDAK_VALID, teksAtauKosong, teksNi, bacaSatu, objek } from "../server/balasan";

/** One line of a transaction: the item, its price in whole Rupiah, the quantity's unit and the quantity. */
export interface BarisStok {
  ni: string;
  harga: number;
  satuan: Satuan;
  jumlah: number;
}

/** One item the server offers: its id, name, current stock and own unit. */
export interface EntriBarang {
  ni: string;
  nama: string;
  stok: number;
  satuan: Satuan;
}

/** The item choices of a place and a supplier; null for a kind with none. */
export interface PilihanBarang {
  produk: EntriBarang[] | null;
  "bahan-baku": EntriBarang[] | null;
}

/** What the form holds. */
export interface IsianTransaksiStok {
  "ni-penyedia": string;
  "tipe-transaksi": string;
  produk: BarisStok[];
  "bahan-baku": BarisStok[];
}

export interface TransaksiStok {
  "ni-tempat-usaha": string;
  "ni-sesi": string;
  "ni-penyedia": string;
  "tipe-transaksi": string;
  diskon: Penyesuaian;
  "ni-pajak": string[];
  produk: BarisStok[];
  "bahan-baku": BarisStok[];
}

/** The one transaction type that adds stock. */
export const TIPE_BELI = "Beli";

export const TRANSAKSI_STOK_BARU: IsianTransaksiStok = {
  "ni-penyedia": "",
  "tipe-transaksi": "",
  produk: [],
  "bahan-baku": [],
};

export const PESAN_TIPE_TIDAK_VALID = "Tipe transaksi tidak valid";
export const PESAN_BELUM_ADA_TRANSAKSI = "Belum ada transaksi";

/** The types under "(+)" (those that add stock) and under "(-)", each in the server's order. */
export function kelompokkanTipe(tipe: readonly string[]): { tambah: string[]; kurang: string[] } {
  return { tambah: tipe.filter((t) => t === TIPE_BELI), kurang: tipe.filter((t) => t !== TIPE_BELI) };
}

/** The lines a picker hands back that the transaction keeps: a price and a quantity above 0. */
export function barisLengkap(baris: readonly BarisStok[]): BarisStok[] {
  return baris.filter((b) => b.harga > 0 && b.jumlah > 0);
}

/** A new line for an item: its own unit, no quantity and no price yet. */
export function barisBaru(entri: EntriBarang): BarisStok {
  return { ni: entri.ni, harga: 0, satuan: { ...entri.satuan }, jumlah: 0 };
}

/** The save checks in their fixed order: the session (account and open session), the type, the lines. */
export const PERIKSA_TRANSAKSI_STOK: readonly Periksa<IsianTransaksiStok>[] = [
  periksaSesi,
  async () => (await bacaKunci({ kunci: "NiSesi" }).catch(() => "")) === "" && PESAN_SESI_TIDAK_VALID,
  (t) => t["tipe-transaksi"] === "" && PESAN_TIPE_TIDAK_VALID,
  (t) => t.produk.length === 0 && t["bahan-baku"].length === 0 && PESAN_BELUM_ADA_TRANSAKSI,
];

export function buatTransaksiStok(niTempatUsaha: string, niSesi: string, isi: IsianTransaksiStok): TransaksiStok {
  const salin = (b: BarisStok): BarisStok => ({ ni: b.ni, harga: b.harga, satuan: { ...b.satuan }, jumlah: b.jumlah });
  return {
    "ni-tempat-usaha": niTempatUsaha,
    "ni-sesi": niSesi,
    "ni-penyedia": isi["ni-penyedia"],
    "tipe-transaksi": isi["tipe-transaksi"],
    diskon: { harga: 0, satuan: "Persen", jumlah: 0 },
    "ni-pajak": [],
    produk: isi.produk.map(salin),
    "bahan-baku": isi["bahan-baku"].map(salin),
  };
}

function entriBarang(e: unknown): EntriBarang | undefined {
  if (!objek(e)) return undefined;
  const ni = teksNi(e.ni);
  if (ni === "") return undefined;
  return { ni, nama: teksAtauKosong(e.nama), stok: angkaAtauNol(e.stok), satuan: bacaSatuan(e.satuan) ?? {} };
}

/** A kind's list: null or missing for none; a list read entry by entry; anything else undefined. */
function daftarBarang(v: unknown): EntriBarang[] | null | undefined {
  if (v === null || v === undefined) return null;
  if (!Array.isArray(v)) return undefined;
  return v.map(entriBarang).filter((e): e is EntriBarang => e !== undefined);
}

/** The item choices ("/marvoki/manajemen/unduh-satu-transaksi-stok"): the reply's first element. */
export const bacaPilihanBarang = bacaSatu<PilihanBarang>((e) => {
  if (!objek(e)) return undefined;
  const produk = daftarBarang(e.produk);
  const bahan = daftarBarang(e["bahan-baku"]);
  return produk === undefined || bahan === undefined ? undefined : { produk, "bahan-baku": bahan };
});
