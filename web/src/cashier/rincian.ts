// The order panel's figures: subtotal, discount and total (not rounded), the discount field's
// reading, the day's transaction number and the checks before payment.
import { bacaBilanganPositif } from "../foundation/helpers/bilangan";
import { ada, bacaSatu, type Sumber } from "../server/balasan";
import { totalBaris, type ItemPesanan } from "./pesanan";

/** A discount or service charge: a percentage (`Persen`) or an amount in Rupiah (`Rupiah`). */
export interface Penyesuaian {
  harga: number;
  satuan: string;
  jumlah: number;
}

export interface Rincian {
  subtotal: number;
  diskon: number;
  total: number;
}

export function hitungRincian(pesanan: readonly ItemPesanan[], diskon: Penyesuaian): Rincian {
  const subtotal = pesanan.reduce((a, l) => a + totalBaris(l), 0);
  const potongan = diskon.satuan === "Rupiah" ? diskon.harga : (subtotal * diskon.harga) / 100;
  return { subtotal, diskon: potongan, total: subtotal - potongan };
}

/** The discount field's text as a whole number: the integer at its start; below 1 (or none) is 0. */
export const bacaDiskon = bacaBilanganPositif;

/** The day's number: the first element of its reply, a whole number ≥ 0. */
export const bacaNomorHarian = bacaSatu((n) => (Number.isSafeInteger(n) && (n as number) >= 0 ? (n as number) : undefined));

/**
 * The day's number as the panel's head shows it: "#" and the number padded with "0" to five
 * characters (a longer number is shown whole); a read that failed or gave nothing shows nothing.
 */
export function nomorHarian(n: Sumber<number>): string {
  return ada(n) ? "#" + String(n).padStart(5, "0") : "";
}

/** The first failing check before payment, or null when the order may be paid. */
export function cekSebelumBayar(pesanan: readonly ItemPesanan[], r: Rincian): string | null {
  if (pesanan.length === 0) return "Belum ada yang dipesan";
  if (r.subtotal < 0) return "Subtotal tidak boleh < 0";
  if (r.total < 0) return "Total tidak boleh < 0";
  return null;
}
