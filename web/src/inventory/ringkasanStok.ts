// The stock overview's record: the place's suppliers, products and raw materials with their
// stock, and the texts of a stock card.
import { rupiahBulat } from "../foundation/helpers/format";
import { bacaSatuan, namaSatuan, type Satuan } from "../foundation/kit/Satuan";
import { angkaAtauNol, teksAtauKosong, bacaSatu, objek } from "../server/balasan";

export interface PenyediaStok {
  nama: string;
  "alamat-surel": string;
  "nomor-telepon": string;
}

/** One product or raw material: its price in whole Rupiah, its unit and its current stock in that unit. */
export interface EntriStok {
  sku: string;
  nama: string;
  harga: number;
  satuan: Satuan;
  stok: number;
}

/** The overview; a list the reply does not carry is left out. */
export interface RingkasanStok {
  penyedia?: PenyediaStok[];
  produk?: EntriStok[];
  "bahan-baku"?: EntriStok[];
}

function daftar<T>(v: unknown, baca: (e: Record<string, unknown>) => T): T[] | undefined {
  return Array.isArray(v) ? v.filter(objek).map(baca) : undefined;
}

const penyediaStok = (e: Record<string, unknown>): PenyediaStok => ({
  nama: teksAtauKosong(e.nama),
  "alamat-surel": teksAtauKosong(e["alamat-surel"]),
  "nomor-telepon": teksAtauKosong(e["nomor-telepon"]),
});

const entriStok = (e: Record<string, unknown>): EntriStok => ({
  sku: teksAtauKosong(e.sku),
  nama: teksAtauKosong(e.nama),
  harga: angkaAtauNol(e.harga),
  satuan: bacaSatuan(e.satuan) ?? {},
  stok: angkaAtauNol(e.stok),
});

/** The overview ("/marvoki/manajemen/unduh-transaksi-stok"): the reply's first element, or null. */
export const bacaRingkasanStok = bacaSatu<RingkasanStok>((e) => {
  if (!objek(e)) return undefined;
  const r: RingkasanStok = {};
  const penyedia = daftar(e.penyedia, penyediaStok);
  const produk = daftar(e.produk, entriStok);
  const bahan = daftar(e["bahan-baku"], entriStok);
  if (penyedia) r.penyedia = penyedia;
  if (produk) r.produk = produk;
  if (bahan) r["bahan-baku"] = bahan;
  return r;
});

/** A card's price: the money text without its ",00" (15000 gives Rp15.000; decimals are kept). */
export function teksHargaStok(harga: number): string {
  return rupiahBulat(harga);
}

/** A card's unit: the dimension and the unit's name in brackets (Berat (Kilogram)); "" for none. */
export function teksSatuanStok(satuan: Satuan): string {
  const dimensi = Object.keys(satuan)[0];
  return dimensi === undefined ? "" : `${dimensi} (${namaSatuan(satuan)})`;
}
