// The sale as the server takes it, its initial values, and the send with its checks.
import { PESAN_KESALAHAN_SERVER } from "../server/balasan";
import { Alamat } from "../server/alamat";
import { BacaKunci, BacaSesiAkun } from "../foundation/host/penyimpanan";
import type { Satuan } from "../foundation/kit/Satuan";
import { GAGAL, PanggilApi } from "../server/panggilApi";
import type { ItemPesanan } from "./pesanan";
import type { Penyesuaian } from "./rincian";


export interface MetodePembayaran {
  tipe: string;
  bank: string;
}

export interface PertukaranTunai {
  diterima: number;
  kembalian: number;
}

export interface DetailTransaksi {
  ni: string;
  varian: string[];
  satuan: Satuan;
  jumlah: number;
}

/** The sale being prepared: everything but the place, the session and the lines' source. */
export interface TransaksiDisiapkan {
  "tipe-pesanan": null;
  "nama-pemesan": string;
  "metode-pembayaran": MetodePembayaran;
  "pertukaran-tunai": PertukaranTunai;
  "ni-kupon": string;
  diskon: Penyesuaian;
  layanan: Penyesuaian;
  "ni-pajak": string[];
  "detail-transaksi": DetailTransaksi[];
}

export interface TransaksiProduk extends TransaksiDisiapkan {
  "ni-tempat-usaha": string;
  "ni-sesi": string;
}

export const METODE_TUNAI: MetodePembayaran = { tipe: "tunai", bank: "tunai" };

export function transaksiAwal(): TransaksiDisiapkan {
  return {
    "tipe-pesanan": null,
    "nama-pemesan": "",
    "metode-pembayaran": { tipe: "", bank: "" },
    "pertukaran-tunai": { diterima: 0, kembalian: 0 },
    "ni-kupon": "",
    diskon: { harga: 0, satuan: "Persen", jumlah: 0 },
    layanan: { harga: 0, satuan: "Persen", jumlah: 0 },
    "ni-pajak": [],
    "detail-transaksi": [],
  };
}

export function detailTransaksi(pesanan: readonly ItemPesanan[]): DetailTransaksi[] {
  return pesanan.map((l) => ({
    ni: l.ni,
    varian: l.varian.map((v) => v.ni),
    satuan: { ...l.satuan },
    jumlah: l.jumlah,
  }));
}

/** The record sent, its fields in their fixed order. */
export function susunTransaksi(
  niTempatUsaha: string,
  niSesi: string,
  t: TransaksiDisiapkan,
  pesanan: readonly ItemPesanan[],
): TransaksiProduk {
  return {
    "ni-tempat-usaha": niTempatUsaha,
    "ni-sesi": niSesi,
    "tipe-pesanan": null,
    "nama-pemesan": t["nama-pemesan"],
    "metode-pembayaran": { tipe: t["metode-pembayaran"].tipe, bank: t["metode-pembayaran"].bank },
    "pertukaran-tunai": {
      diterima: t["pertukaran-tunai"].diterima,
      kembalian: t["pertukaran-tunai"].kembalian,
    },
    "ni-kupon": "",
    diskon: { harga: t.diskon.harga, satuan: t.diskon.satuan, jumlah: 0 },
    layanan: { harga: 0, satuan: "Persen", jumlah: 0 },
    "ni-pajak": [],
    "detail-transaksi": detailTransaksi(pesanan),
  };
}

/** A recorded sale: the server's change and the receipt bytes (none when it sent none usable). */
export interface HasilTransaksi {
  kembalian: number;
  struk: number[] | null;
}

export type JawabanKirim = { ok: true; hasil: HasilTransaksi } | { ok: false; pesan: string };

function bacaStruk(x: unknown): number[] | null {
  if (!Array.isArray(x)) return null;
  return x.every((b) => typeof b === "number" && Number.isInteger(b) && b >= 0 && b <= 255) ? (x as number[]) : null;
}

/** A reply to the sale: a list is success, a text the message, anything else a server error. */
export function bacaJawabanTransaksi(jawaban: unknown): JawabanKirim {
  if (typeof jawaban === "string" && jawaban !== GAGAL && jawaban !== "") return { ok: false, pesan: jawaban };
  if (!Array.isArray(jawaban)) return { ok: false, pesan: PESAN_KESALAHAN_SERVER };
  const pertama: unknown = jawaban[0];
  const isi = typeof pertama === "object" && pertama !== null ? (pertama as Record<string, unknown>) : {};
  const kembalian = typeof isi.kembalian === "number" && Number.isFinite(isi.kembalian) ? isi.kembalian : 0;
  return { ok: true, hasil: { kembalian, struk: bacaStruk(isi.struk) } };
}

async function sesiSah(): Promise<string | null> {
  try {
    const akun = await BacaSesiAkun();
    if (!akun.ni) return null;
    const niSesi = await BacaKunci({ kunci: "NiSesi" });
    return niSesi === "" ? null : niSesi;
  } catch {
    return null;
  }
}

/** Runs the checks in their order, builds the sale from the order at this moment and sends it. */
export async function kirimTransaksi(
  niTempatUsaha: string,
  t: TransaksiDisiapkan,
  pesanan: () => readonly ItemPesanan[],
): Promise<JawabanKirim> {
  const niSesi = await sesiSah();
  if (niSesi === null) return { ok: false, pesan: "Sesi tidak valid" };
  if (niTempatUsaha === "") return { ok: false, pesan: "Tempat usaha tidak valid" };
  const m = t["metode-pembayaran"];
  if (m.tipe === "" || m.bank === "") return { ok: false, pesan: "Metode pembayaran tidak valid" };
  if (m.tipe === "tunai" && !(t["pertukaran-tunai"].diterima > 0)) {
    return { ok: false, pesan: "Metode pembayaran tunai tidak valid" };
  }
  const muatan = susunTransaksi(niTempatUsaha, niSesi, t, pesanan());
  return bacaJawabanTransaksi(await PanggilApi({ alamat: Alamat.utama.transaksiProduk, muatan }));
}
