import { describe, expect, it } from "vitest";
import { formatRupiah, pilihanSatuan, singkatJumlah } from "./format";

describe("formatRupiah", () => {
  it.each([
    [0, "Rp0,00"],
    [1234, "Rp1.234,00"],
    [1234.5, "Rp1.234,50"],
    [1000000, "Rp1.000.000,00"],
    [0.005, "Rp0,01"],
    [1.005, "Rp1,01"],
    [2.675, "Rp2,68"],
    [0.004, "Rp0,00"],
    [-0.004, "Rp0,00"],
    [-1.005, "-Rp1,01"],
    [0.1 + 0.2, "Rp0,30"],
    [1e-7, "Rp0,00"],
    [1e21, "Rp1.000.000.000.000.000.000.000,00"],
    [123456789.129, "Rp123.456.789,13"],
  ])("%s gives %s", (angka, teks) => {
    expect(formatRupiah({ angka })).toBe(teks);
  });

  it("leaves no white space of any kind", () => {
    expect(formatRupiah({ angka: 98765.4 })).not.toMatch(/\s/);
  });
});

describe("pilihanSatuan", () => {
  const daftar = {
    "daftar-satuan-jumlah": ["Pcs", "Lusin"],
    "daftar-satuan-berat": ["Gram", "Kilogram", "Ons", "Miligram"],
    "daftar-satuan-volume": ["Mililiter", "Liter"],
    "daftar-satuan-panjang": ["Milimeter", "Sentimeter", "Meter"],
  };
  const nama = (satuan: string) => pilihanSatuan({ satuan, ...daftar }).map((p) => p.nama);

  it("maps each dimension's units to their short forms, in list order", () => {
    expect(pilihanSatuan({ satuan: "Berat", ...daftar })).toEqual([
      { nama: "g", nilai: "Gram" },
      { nama: "kg", nilai: "Kilogram" },
      { nama: "Ons", nilai: "Ons" },
      { nama: "mg", nilai: "Miligram" },
    ]);
    expect(nama("Jumlah")).toEqual(["Pcs", "Lusin"]);
    expect(nama("Volume")).toEqual(["ml", "l"]);
    expect(nama("Panjang")).toEqual(["mm", "cm", "m"]);
  });

  it.each(["Suhu", "berat", "toString", "satuan"])("gives no choices for %s", (satuan) => {
    expect(pilihanSatuan({ satuan, ...daftar })).toEqual([]);
  });

  it("gives no choices when the list is missing or not a list", () => {
    expect(pilihanSatuan({ satuan: "Berat" })).toEqual([]);
    expect(pilihanSatuan({ satuan: "Berat", "daftar-satuan-berat": "Gram" as never })).toEqual([]);
  });
});

describe("singkatJumlah", () => {
  it.each([
    ["2 Kilogram", "2 kg"],
    ["1.5 Kilogram", "1.5 kg"],
    ["250 Miligram", "250 mg"],
    ["3 Gram", "3 g"],
    ["2 Mililiter", "2 ml"],
    ["1 Liter", "1 l"],
    ["4 Milimeter", "4 mm"],
    ["12 Sentimeter", "12 cm"],
    ["2 Meter", "2 m"],
    ["2 Pcs", "2 Pcs"],
    ["3 Buah", "3 Buah"],
    ["2 kilogram", "2 kilogram"], // case-sensitive
    ["", ""],
    // The fixed order decides: "Miligram" is tested before "Gram" and "Kilogram".
    ["5 Kilogram Miligram", "5 mg"],
    ["7 Gram Kilogram", "7 g"],
  ])("%j shows %j", (teks, hasil) => expect(singkatJumlah(teks)).toBe(hasil));
});
