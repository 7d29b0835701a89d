// The summary figures and the history entries; money in hundredths of a Rupiah.
import type { Penjualan } from "./model.ts";
import type { Store } from "./store.ts";
import { unitName } from "./store.ts";
import { addDays, formatDateTime, startOfDay } from "./time.ts";

const cents = (n: number) => Math.round(n * 100);
const DIMENSION_KEYS: Record<string, string> = { Jumlah: "jumlah", Berat: "berat", Volume: "volume", Panjang: "panjang" };

function dayFigures(sales: Penjualan[]) {
  const sum = (f: (s: Penjualan) => number) => sales.reduce((a, s) => a + f(s), 0);
  const modal = sum((s) => s.baris.reduce((a, b) => a + b.modal, 0));
  return {
    kotor: sum((s) => s.subtotal),
    bersih: sum((s) => s.total),
    labaKotor: sum((s) => s.subtotal) - modal,
    labaBersih: sum((s) => s.total) - modal,
    diskon: sum((s) => s.diskon),
  };
}

export function summary(store: Store, place: string, now: Date) {
  const today = startOfDay(now).getTime();
  const yesterday = addDays(startOfDay(now), -1).getTime();
  const mine = store.penjualan.filter((s) => s["ni-tempat-usaha"] === place);
  const t = mine.filter((s) => s.waktu >= today);
  const y = mine.filter((s) => s.waktu >= yesterday && s.waktu < today);
  const ft = dayFigures(t);
  const fy = dayFigures(y);
  const pair = (a: number, b: number) => ({ "hari-ini": cents(a), kemarin: cents(b) });
  const sold: Record<string, number> = { jumlah: 0, berat: 0, volume: 0, panjang: 0 };
  for (const s of t) {
    for (const b of s.baris) {
      const key = DIMENSION_KEYS[Object.keys(b.satuan)[0] ?? ""];
      if (key) sold[key] += b.jumlah;
    }
  }
  return {
    "penjualan-kotor": pair(ft.kotor, fy.kotor),
    "penjualan-bersih": pair(ft.bersih, fy.bersih),
    "laba-kotor": pair(ft.labaKotor, fy.labaKotor),
    "laba-bersih": pair(ft.labaBersih, fy.labaBersih),
    diskon: cents(ft.diskon),
    "jumlah-transaksi": t.length,
    "jumlah-produk-terjual": sold,
  };
}

export function historyEntry(s: Penjualan) {
  return {
    nomor: s.nomor,
    "tipe-pesanan": s["tipe-pesanan"],
    "nama-pemesan": s["nama-pemesan"] === "" ? null : s["nama-pemesan"],
    waktu: formatDateTime(s.waktu),
    "metode-pembayaran": { tipe: s.metode.tipe, bank: s.metode.bank },
    total: cents(s.total),
    diskon: cents(s.diskon),
    subtotal: cents(s.subtotal),
    produk: s.baris.map((b) => ({
      jumlah: `${b.jumlah} ${unitName(b.satuan)}`.trim(),
      nama: b.nama,
      varian: b.varian.map((nama) => ({ nama })),
      harga: cents(b.harga),
    })),
  };
}
