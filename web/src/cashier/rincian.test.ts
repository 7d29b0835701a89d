import { formatRupiah } from "../foundation/helpers/format";
import type { ItemPesanan } from "./pesanan";
import { bacaDiskon, bacaNomorHarian, cekSebelumBayar, hitungRincian, nomorHarian } from "./rincian";

const baris = (harga: number, jumlah: number, tambahan: number[] = []): ItemPesanan => ({
  ni: "p",
  nama: "p",
  harga,
  satuan: {},
  jumlah,
  "pembelian-minimum": 1,
  varian: tambahan.map((h, i) => ({ ni: `o${i}`, nama: `o${i}`, harga: h })),
});

describe("totals and discount", () => {
  it.each<[string, ItemPesanan[], number, string, [string, string, string]]>([
    ["10 % of 1,234, not rounded", [baris(1234, 1)], 10, "Persen", ["Rp1.234,00", "Rp123,40", "Rp1.110,60"]],
    ["options' extras count per unit", [baris(15000, 2, [2000, 500])], 0, "Persen", ["Rp35.000,00", "Rp0,00", "Rp35.000,00"]],
    ["a Rupiah discount is the amount", [baris(4000, 1)], 5000, "Rupiah", ["Rp4.000,00", "Rp5.000,00", "-Rp1.000,00"]],
    ["another unit counts as percent", [baris(200, 1)], 50, "Lain", ["Rp200,00", "Rp100,00", "Rp100,00"]],
  ])("%s", (_n, pesanan, harga, satuan, harap) => {
    const r = hitungRincian(pesanan, { harga, satuan, jumlah: 0 });
    expect([r.subtotal, r.diskon, r.total].map((angka) => formatRupiah({ angka }))).toEqual(harap);
  });

  it.each<[string, ItemPesanan[], number, string, string | null]>([
    ["empty order", [], 0, "Persen", "Belum ada yang dipesan"],
    ["negative subtotal", [baris(-10, 1)], 0, "Persen", "Subtotal tidak boleh < 0"],
    ["5,000 Rupiah on 4,000", [baris(4000, 1)], 5000, "Rupiah", "Total tidak boleh < 0"],
    ["100 % leaves 0, which may be paid", [baris(4000, 1)], 100, "Persen", null],
  ])("check before paying: %s", (_n, pesanan, harga, satuan, pesan) => {
    expect(cekSebelumBayar(pesanan, hitungRincian(pesanan, { harga, satuan, jumlah: 0 }))).toBe(pesan);
  });

  it.each<[string, number]>([
    ["12", 12],
    ["12.9", 12],
    ["007", 7],
    ["0", 0],
    ["", 0],
    ["abc", 0],
    ["-5", 0],
    ["3e2", 3],
    ["99999999999999999999", 0],
  ])("the discount field reads %j as %i", (teks, n) => expect(bacaDiskon(teks)).toBe(n));
});

describe("daily number", () => {
  it.each<[number, string]>([
    [7, "#00007"],
    [12, "#00012"],
    [0, "#00000"],
    [1234567, "#1234567"],
  ])("%i shows as %s", (n, t) => expect(nomorHarian(n)).toBe(t));

  // A read that failed or gave nothing shows no number.
  it.each<[unknown, string]>([
    [[7], "#00007"],
    [[], ""],
    ["G", ""],
    [null, ""],
    [["7"], ""],
    [[1.5], ""],
    [{ 0: 7 }, ""],
  ])("reply %j shows %j", (balasan, teks) => expect(nomorHarian(bacaNomorHarian(balasan))).toBe(teks));
});
