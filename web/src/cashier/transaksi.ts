// The sale as the server takes it, its initial values, and the send with its checks.
import { bacaKunci, bacaSesiAkun } from "../foundation/host/penyimpanan";
import type { Satuan } from "../foundation/kit/Satuan";
import { Alamat } from "../server/alamat";
import {
  angkaAtauNol,
  ambilBidang,
  PESAN_SESI_TIDAK_VALID,
  PESAN_TEMPAT_USAHA_TIDAK_VALID,
  hasilTulisDaftar,
  type Hasil,
} from "../server/balasan";
import { bacaBodiBita } from "../server/bodiBita";
import { panggilApi } from "../server/panggilApi";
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

/** The receipt: a list of byte values, handed to the printer as it came. */
function bacaStruk(v: unknown): number[] | null {
  return Array.isArray(v) && bacaBodiBita(v) ? (v as number[]) : null;
}

/** The sale's reply: any list is success, its first element giving the change and the receipt. */
export function bacaBalasanTransaksi(balasan: unknown): Hasil<HasilTransaksi> {
  return hasilTulisDaftar(balasan, (e) => ({
    kembalian: angkaAtauNol(ambilBidang(e, "kembalian")),
    struk: bacaStruk(ambilBidang(e, "struk")),
  }));
}

async function sesiSah(): Promise<string | null> {
  try {
    const akun = await bacaSesiAkun();
    if (!akun.ni) return null;
    const niSesi = await bacaKunci({ kunci: "NiSesi" });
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
): Promise<Hasil<HasilTransaksi>> {
  const niSesi = await sesiSah();
  if (niSesi === null) return { pesan: PESAN_SESI_TIDAK_VALID };
  if (niTempatUsaha === "") return { pesan: PESAN_TEMPAT_USAHA_TIDAK_VALID };
  const m = t["metode-pembayaran"];
  if (m.tipe === "" || m.bank === "") return { pesan: "Metode pembayaran tidak valid" };
  if (m.tipe === "tunai" && !(t["pertukaran-tunai"].diterima > 0)) return { pesan: "Metode pembayaran tunai tidak valid" };
  const muatan = susunTransaksi(niTempatUsaha, niSesi, t, pesanan());
  return bacaBalasanTransaksi(await panggilApi({ alamat: Alamat.utama.transaksiProduk, muatan }));
}
