// The day's figures and the recent sales of a business place, as the summary view reads them.
// Money arrives in hundredths of a Rupiah.
import { rupiahBulat } from "../foundation/helpers/format";
import { angkaAtauNol, ambilBidang, teksAtauKosong, teksNi, bacaDaftar, bacaSatu, objek } from "../server/balasan";

/** A figure today and the day before. */
export interface PenjualanHarian {
  "hari-ini": number;
  kemarin: number;
}

export interface Ringkasan {
  "penjualan-kotor": PenjualanHarian;
  "penjualan-bersih": PenjualanHarian;
  "laba-kotor": PenjualanHarian;
  "laba-bersih": PenjualanHarian;
  diskon: number;
  "jumlah-transaksi": number;
  "jumlah-produk-terjual": { jumlah: number; berat: number; volume: number; panjang: number };
}

export interface BarisRiwayat {
  jumlah: string;
  nama: string;
  varian: string[];
  harga: number;
}

export interface RiwayatTransaksi {
  nomor: string;
  "tipe-pesanan": string;
  "nama-pemesan": string;
  waktu: string;
  "metode-pembayaran": string;
  total: number;
  diskon: number;
  subtotal: number;
  produk: BarisRiwayat[];
}

/** How many sales the history shows; it has no paging. */
export const BATAS_RIWAYAT = 15;

function harian(v: unknown): PenjualanHarian {
  return { "hari-ini": angkaAtauNol(ambilBidang(v, "hari-ini")), kemarin: angkaAtauNol(ambilBidang(v, "kemarin")) };
}

function petakanRingkasan(e: unknown): Ringkasan | undefined {
  if (!objek(e)) return undefined;
  const terjual = e["jumlah-produk-terjual"];
  return {
    "penjualan-kotor": harian(e["penjualan-kotor"]),
    "penjualan-bersih": harian(e["penjualan-bersih"]),
    "laba-kotor": harian(e["laba-kotor"]),
    "laba-bersih": harian(e["laba-bersih"]),
    diskon: angkaAtauNol(e.diskon),
    "jumlah-transaksi": angkaAtauNol(e["jumlah-transaksi"]),
    "jumlah-produk-terjual": {
      jumlah: angkaAtauNol(ambilBidang(terjual, "jumlah")),
      berat: angkaAtauNol(ambilBidang(terjual, "berat")),
      volume: angkaAtauNol(ambilBidang(terjual, "volume")),
      panjang: angkaAtauNol(ambilBidang(terjual, "panjang")),
    },
  };
}

function petakanBaris(e: unknown): BarisRiwayat | undefined {
  if (!objek(e)) return undefined;
  const varian = Array.isArray(e.varian) ? e.varian : [];
  return {
    jumlah: teksAtauKosong(e.jumlah),
    nama: teksAtauKosong(e.nama),
    varian: varian.map((v) => teksAtauKosong(ambilBidang(v, "nama"))),
    harga: angkaAtauNol(e.harga),
  };
}

function petakanRiwayat(e: unknown): RiwayatTransaksi | undefined {
  if (!objek(e)) return undefined;
  const produk = Array.isArray(e.produk) ? e.produk : [];
  const pemesan = e["nama-pemesan"];
  return {
    nomor: teksNi(e.nomor),
    "tipe-pesanan": teksAtauKosong(e["tipe-pesanan"]),
    "nama-pemesan": typeof pemesan === "string" ? pemesan : "-",
    waktu: teksAtauKosong(e.waktu),
    "metode-pembayaran": teksAtauKosong(ambilBidang(e["metode-pembayaran"], "tipe")).toUpperCase(),
    total: angkaAtauNol(e.total),
    diskon: angkaAtauNol(e.diskon),
    subtotal: angkaAtauNol(e.subtotal),
    produk: produk.map(petakanBaris).filter((b): b is BarisRiwayat => b !== undefined),
  };
}

/** The summary reply: its first element; an empty list is "nothing". */
export const bacaRingkasan = bacaSatu(petakanRingkasan);

/** The history reply, one sale per entry in the server's order. */
export const bacaDaftarRiwayat = bacaDaftar(petakanRiwayat);

/** The history query of a business place. */
export function kueriRiwayat(ni: string) {
  return { "ni-tempat-usaha": ni, tipe: "Jual", limit: BATAS_RIWAYAT, offset: 0 };
}

export interface Perbandingan {
  naik: boolean;
  /** The difference without ",00": "+Rp500" when today is not below yesterday, "Rp500" when it is. */
  selisih: string;
  /** Today as a percentage of yesterday, two decimals and a full stop: "150.00". */
  rasio: string;
}

/** The comparison with yesterday, only when both days are above 0. */
export function bandingkan(p: PenjualanHarian): Perbandingan | null {
  const h = p["hari-ini"];
  const k = p.kemarin;
  if (!(h > 0 && k > 0)) return null;
  const naik = h >= k;
  return {
    naik,
    selisih: (naik ? "+" : "") + rupiahBulat(Math.abs(h - k) / 100),
    rasio: ((h / k) * 100).toFixed(2),
  };
}
