// The unit of a product, a raw material or a stock line: one key, the dimension, whose value
// is the unit's name as the server lists it, e.g. { Berat: "Gram" }. No unit yet: {}.
import type { Accessor } from "solid-js";
import { Alamat } from "../../server/alamat";
import { ada, bacaDaftar, bacaDaftarTeks, bidang, type BacaBidang, type Sumber } from "../../server/balasan";
import { pilihanSatuan, type PilihanUnit } from "../helpers/format";
import { muatSumber } from "./sumber";

export type Satuan = Record<string, string>;

export const DIMENSI_SATUAN = ["Jumlah", "Berat", "Volume", "Panjang"] as const;

/** The unit's name: the value of the first key, or "" when there is none. */
export function namaSatuan(satuan: Satuan | null | undefined): string {
  if (!satuan || typeof satuan !== "object") return "";
  const kunci = Object.keys(satuan)[0];
  const nama = kunci === undefined ? undefined : satuan[kunci];
  return typeof nama === "string" ? nama : "";
}

/** A unit as a reply gives it: an object whose values are all texts (copied), else undefined. */
export function bacaSatuan(v: unknown): Satuan | undefined {
  if (!v || typeof v !== "object" || Array.isArray(v)) return undefined;
  const hasil: Satuan = {};
  for (const [k, nama] of Object.entries(v)) {
    if (typeof nama !== "string") return undefined;
    hasil[k] = nama;
  }
  return hasil;
}

/** A unit field of a record that a form saves back: {} when missing or null. */
export const bidangSatuan: BacaBidang<Satuan> = bidang<Satuan>({}, bacaSatuan);

/** The name of a dimension-list entry (its first key), or "" for anything else. */
export function namaDimensi(entri: unknown): string {
  if (!entri || typeof entri !== "object" || Array.isArray(entri)) return "";
  return Object.keys(entri)[0] ?? "";
}

/** The four unit lists of the pickers that choose a unit, each as read (undefined while it loads). */
export interface DaftarUnitDimuat {
  "daftar-satuan-jumlah": Accessor<Sumber<string[]>>;
  "daftar-satuan-berat": Accessor<Sumber<string[]>>;
  "daftar-satuan-volume": Accessor<Sumber<string[]>>;
  "daftar-satuan-panjang": Accessor<Sumber<string[]>>;
}

/** The unit lists of the forms that choose a unit: the dimension list and the four unit lists. */
export interface DaftarSatuanDimuat extends DaftarUnitDimuat {
  "daftar-satuan": Accessor<Sumber<unknown[]>>;
}

const DAFTAR_UNIT = ["daftar-satuan-jumlah", "daftar-satuan-berat", "daftar-satuan-volume", "daftar-satuan-panjang"] as const;

/** Whether each of the four unit lists has answered (a failed read counts: it lists nothing). */
export function unitTiba(daftar: DaftarUnitDimuat): boolean {
  return DAFTAR_UNIT.every((k) => daftar[k]() !== undefined);
}

/**
 * The unit choices of a dimension as `pilihanSatuan` builds them (short form shown, name stored),
 * from the lists as they stand: a list not read yet, or whose read failed, offers none.
 */
export function pilihanUnit(daftar: DaftarUnitDimuat, dimensi: string): PilihanUnit[] {
  const terbaca = (k: (typeof DAFTAR_UNIT)[number]) => {
    const d = daftar[k]();
    return ada(d) ? d : undefined;
  };
  return pilihanSatuan({
    satuan: dimensi,
    "daftar-satuan-jumlah": terbaca("daftar-satuan-jumlah"),
    "daftar-satuan-berat": terbaca("daftar-satuan-berat"),
    "daftar-satuan-volume": terbaca("daftar-satuan-volume"),
    "daftar-satuan-panjang": terbaca("daftar-satuan-panjang"),
  });
}

/** Reads the four unit lists, all at once (no payload). */
export function muatDaftarUnit(): DaftarUnitDimuat {
  const s = Alamat.modul.satuan;
  const teks = (alamat: string) => muatSumber(() => ({ alamat }), bacaDaftarTeks);
  return {
    "daftar-satuan-jumlah": teks(s.jumlah),
    "daftar-satuan-berat": teks(s.berat),
    "daftar-satuan-volume": teks(s.volume),
    "daftar-satuan-panjang": teks(s.panjang),
  };
}

/** Reads the dimension list and the four unit lists, all at once (no payload). */
export function muatDaftarSatuan(): DaftarSatuanDimuat {
  return {
    "daftar-satuan": muatSumber(() => ({ alamat: Alamat.modul.satuan.dimensi }), bacaDaftar((e) => e)),
    ...muatDaftarUnit(),
  };
}
