// The report archive: a zip of the sales in a range of UTC dates.
import { randomBytes } from "node:crypto";
import type { Penjualan, TempatUsaha } from "./model.ts";
import { refuse } from "./route.ts";
import { unitName } from "./store.ts";
import { formatDateTime } from "./time.ts";
import { makeZip } from "./zip.ts";

function utcDate(s: string): number | null {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(s);
  if (!m) return null;
  const t = Date.UTC(Number(m[1]), Number(m[2]) - 1, Number(m[3]));
  const d = new Date(t);
  return d.getUTCMonth() === Number(m[2]) - 1 && d.getUTCDate() === Number(m[3]) ? t : null;
}

/** [from, to) in ms for the dates `dari`..`sampai` (both included), at most one calendar month apart. */
export function reportRange(dari: string, sampai: string): { from: number; to: number } {
  const from = utcDate(dari);
  const until = utcDate(sampai);
  if (from === null || until === null) refuse("Rentang waktu laporan belum ditentukan");
  if (until < from) refuse("Tanggal akhir tidak boleh sebelum tanggal awal");
  const d = new Date(from);
  const limit = Date.UTC(d.getUTCFullYear(), d.getUTCMonth() + 1, d.getUTCDate());
  if (until > limit) refuse("Rentang waktu laporan maksimal satu bulan");
  return { from, to: until + 86_400_000 };
}

const csv = (rows: (string | number)[][]) =>
  rows.map((r) => r.map((c) => (typeof c === "string" && /[",\n]/.test(c) ? `"${c.replace(/"/g, '""')}"` : c)).join(",")).join("\n") + "\n";

const FILLER = "lampiran.bin";

/**
 * The archive of the range's sales. With `size` above 0 (benchmarks) a stored entry of random
 * bytes makes the archive exactly that long, when it is not longer already.
 */
export function reportArchive(place: TempatUsaha, dari: string, sampai: string, sales: Penjualan[], now: Date, size = 0): Buffer {
  const penjualan = csv([
    ["nomor", "waktu", "nama_pemesan", "metode", "subtotal", "diskon", "total", "diterima", "kembalian"],
    ...sales.map((s) => [s.nomor, formatDateTime(s.waktu), s["nama-pemesan"], s.metode.tipe, s.subtotal, s.diskon, s.total, s.diterima, s.kembalian]),
  ]);
  const detail = csv([
    ["nomor", "produk", "varian", "jumlah", "satuan", "harga"],
    ...sales.flatMap((s) => s.baris.map((b) => [s.nomor, b.nama, b.varian.join(" / "), b.jumlah, unitName(b.satuan), b.harga])),
  ]);
  const total = sales.reduce((a, s) => a + s.total, 0);
  const ringkasan = `Laporan ${place.nama}\nRentang: ${dari} sampai ${sampai}\nJumlah transaksi: ${sales.length}\nTotal penjualan: ${total}\n`;
  const entries = [
    { name: "ringkasan.txt", data: Buffer.from(ringkasan) },
    { name: "penjualan.csv", data: Buffer.from(penjualan) },
    { name: "detail-penjualan.csv", data: Buffer.from(detail) },
  ];
  const zip = makeZip(entries, now);
  // A further entry costs its bytes, its local and central headers (30 + 46) and its name twice.
  const filler = size - zip.length - 76 - 2 * Buffer.byteLength(FILLER);
  if (filler < 0) return zip;
  return makeZip([...entries, { name: FILLER, data: randomBytes(filler) }], now);
}
