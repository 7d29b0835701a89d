// The receipt of a sale as ESC/POS bytes for a 58 mm printer (32 columns).
import type { Penjualan, TempatUsaha } from "./model.ts";
import { formatDateTime } from "./time.ts";

const WIDTH = 32;
const ESC = 0x1b;
const GS = 0x1d;

export const ESCPOS = {
  init: [ESC, 0x40],
  alignLeft: [ESC, 0x61, 0],
  alignCentre: [ESC, 0x61, 1],
  boldOn: [ESC, 0x45, 1],
  boldOff: [ESC, 0x45, 0],
  doubleSize: [GS, 0x21, 0x11],
  normalSize: [GS, 0x21, 0x00],
  feed4: [ESC, 0x64, 4],
  cut: [GS, 0x56, 0x42, 0x00], // feed and partial cut
};

/** Whole Rupiah with dot thousands, a comma and two decimals only when there is a fraction. */
export function rupiah(n: number): string {
  const neg = n < 0;
  const cents = Math.round(Math.abs(n) * 100);
  const whole = Math.floor(cents / 100).toString().replace(/\B(?=(\d{3})+(?!\d))/g, ".");
  const frac = cents % 100 ? `,${String(cents % 100).padStart(2, "0")}` : "";
  return `${neg ? "-" : ""}Rp${whole}${frac}`;
}

function ascii(s: string): string {
  return s.normalize("NFKD").replace(/[^\x20-\x7e]/g, "");
}

function row(left: string, right: string): string {
  const l = ascii(left);
  const r = ascii(right);
  const space = WIDTH - l.length - r.length;
  return space >= 1 ? l + " ".repeat(space) + r : `${l}\n${" ".repeat(Math.max(0, WIDTH - r.length))}${r}`;
}

export function receipt(sale: Penjualan, place: TempatUsaha, kasir: string): number[] {
  const out: number[] = [];
  const cmd = (c: number[]) => out.push(...c);
  const line = (s: string) => out.push(...Buffer.from(`${ascii(s)}\n`, "latin1"));
  const rule = () => line("-".repeat(WIDTH));

  cmd(ESCPOS.init);
  cmd(ESCPOS.alignCentre);
  cmd(ESCPOS.boldOn);
  cmd(ESCPOS.doubleSize);
  line(place.nama);
  cmd(ESCPOS.normalSize);
  cmd(ESCPOS.boldOff);
  if (place["detail-alamat"]) line(place["detail-alamat"]);
  if (place["nomor-telepon"]) line(place["nomor-telepon"]);
  cmd(ESCPOS.alignLeft);
  rule();
  line(row(`#${String(sale.nomor).padStart(5, "0")}`, formatDateTime(sale.waktu)));
  line(row("Kasir", kasir));
  if (sale["nama-pemesan"]) line(row("Pemesan", sale["nama-pemesan"]));
  rule();
  for (const b of sale.baris) {
    line(b.varian.length ? `${b.nama} (${b.varian.join(", ")})` : b.nama);
    line(row(`  ${b.jumlah} x ${rupiah(b.harga / b.jumlah)}`, rupiah(b.harga)));
  }
  rule();
  line(row("Subtotal", rupiah(sale.subtotal)));
  if (sale.diskon > 0) line(row("Diskon", `-${rupiah(sale.diskon)}`));
  cmd(ESCPOS.boldOn);
  line(row("Total", rupiah(sale.total)));
  cmd(ESCPOS.boldOff);
  line(row("Tunai", rupiah(sale.diterima)));
  line(row("Kembalian", rupiah(sale.kembalian)));
  rule();
  cmd(ESCPOS.alignCentre);
  line("Terima kasih");
  cmd(ESCPOS.feed4);
  cmd(ESCPOS.cut);
  return out;
}
