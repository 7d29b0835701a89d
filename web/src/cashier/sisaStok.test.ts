import { produk } from "./contohEtalase";
import type { Etalase, StokEtalase } from "./etalase";
import type { ItemPesanan } from "./pesanan";
import { hitungSisaStok, sisaStok } from "./sisaStok";

const baris = (ni: string, jumlah: number, varian: string[] = []): ItemPesanan => ({
  ni,
  nama: ni,
  harga: 0,
  satuan: {},
  jumlah,
  "pembelian-minimum": 1,
  varian: varian.map((v) => ({ ni: v, nama: v, harga: 0 })),
});

const etalase: Etalase = {
  "kategori-produk": [],
  varian: [],
  produk: [
    produk("teh"),
    // coffee: beans 10 per cup, 5 more for "besar"
    produk("kopi", {
      "relasi-bahan-baku": [{ ni: "biji", jumlah: 10 }],
      "relasi-varian-bahan-baku": [{ "ni-varian": "besar", "ni-bahan-baku": "biji", jumlah: 5 }],
    }),
    // latte shares the beans and adds milk; the smaller quotient wins
    produk("latte", {
      "relasi-bahan-baku": [
        { ni: "biji", jumlah: 10 },
        { ni: "susu", jumlah: 3 },
        { ni: "biji", jumlah: 90 }, // counts in the usage, not in the divisor
      ],
    }),
    produk("gula", { "relasi-bahan-baku": [{ ni: "air", jumlah: 0 }, { ni: "pasir", jumlah: 4 }] }),
    produk("es", { "relasi-bahan-baku": [{ ni: "air", jumlah: 0 }, { ni: "batu", jumlah: -2 }] }),
    produk("hilang", { "relasi-bahan-baku": [{ ni: "tak-terdaftar", jumlah: 1 }] }),
    produk("pecahan", { "relasi-bahan-baku": [{ ni: "tepung", jumlah: 0.1 }] }),
    // sold by weight, without a recipe: its stock is kept as it is, fraction included
    produk("curah"),
    produk("kiloan"),
  ],
};

const stok: StokEtalase = {
  produk: [
    { ni: "teh", stok: 5 },
    { ni: "kopi", stok: 999 },
    { ni: "es", stok: 7 },
    { ni: "hilang", stok: 3 },
    { ni: "curah", stok: 0.5 },
    { ni: "kiloan", stok: 1.3 },
  ],
  "bahan-baku": [
    { ni: "biji", stok: 100 },
    { ni: "susu", stok: 90 },
    { ni: "air", stok: 50 },
    { ni: "pasir", stok: -5 },
    { ni: "batu", stok: 10 },
    { ni: "tepung", stok: 0.3 },
  ],
};

describe("sisaStok", () => {
  it.each<[string, ItemPesanan[], Record<string, number>]>([
    ["no order: stock, or the smallest recipe quotient", [], { teh: 5, kopi: 10, latte: 10, gula: -2, pecahan: 3, curah: 0.5 }],
    ["a product without recipe is not rounded", [baris("kiloan", 1), baris("curah", 1)], { kiloan: 0.3, curah: -0.5 }],
    ["lines of a product without recipe add up", [baris("teh", 2), baris("teh", 3)], { teh: 0 }],
    [
      "an option's extra counts only for the lines that chose it, times their quantity",
      [baris("kopi", 2, ["besar"]), baris("kopi", 1, ["kecil"])],
      { kopi: 6, latte: 6 },
    ],
    ["a shared raw material lowers the other product", [baris("kopi", 3)], { kopi: 7, latte: 7 }],
    ["ordering past the stock goes below 0", [baris("teh", 6)], { teh: -1 }],
    ["a product line that the catalogue lacks changes nothing else", [baris("asing", 4)], { teh: 5, asing: 0 }],
  ])("%s", (_n, pesanan, harap) => {
    const sisa = sisaStok(etalase, stok, pesanan);
    for (const [ni, n] of Object.entries(harap)) expect([ni, sisa(ni)]).toEqual([ni, n]);
  });

  it("latte: the duplicate recipe entry counts in the usage but the first entry divides", () => {
    // beans per latte 10 + 90; one latte: (100 - 100) / 10 = 0; milk (90 - 3) / 3 = 29
    expect(sisaStok(etalase, stok, [baris("latte", 1)])("latte")).toBe(0);
    expect(sisaStok(etalase, { ...stok, "bahan-baku": [{ ni: "biji", stok: 1000 }, { ni: "susu", stok: 9 }] }, [])("latte")).toBe(3);
  });

  it("a raw material whose recipe amount is not above 0 sets no limit; none left means no recipe", () => {
    const sisa = hitungSisaStok(etalase, stok, [baris("gula", 1), baris("es", 2)]);
    expect(sisa.get("gula")).toBe(-3); // air (amount 0) is skipped; pasir (-5 - 4) / 4 = -2.25
    // es: air 0 and batu -2 both skipped → its own stock less its lines
    expect(sisa.get("es")).toBe(5);
    // none of hilang's raw materials is in the snapshot → its own stock
    expect(sisa.get("hilang")).toBe(3);
    for (const n of sisa.values()) expect(Number.isFinite(n)).toBe(true);
  });

  it("without a catalogue or a snapshot every product is 0", () => {
    for (const s of [undefined, "G", null] as const) {
      expect(sisaStok(etalase, s, [])("teh")).toBe(0);
      expect(sisaStok(s, stok, [])("teh")).toBe(0);
    }
  });
});
