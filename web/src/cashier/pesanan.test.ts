import type { ProdukEtalase } from "./etalase";
import { aturJumlah, grupProduk, jumlahOpsi, jumlahSetelahKurang, pilihanAwal, tambahKePesanan, type ItemPesanan } from "./pesanan";

const kopi: ProdukEtalase = {
  ni: "kopi",
  nama: "Kopi",
  harga: 15000,
  satuan: { Jumlah: "Gelas" },
  "pembelian-minimum": 2,
  gambar: null,
  "relasi-kategori-produk": [],
  "relasi-varian": [
    { ni: "ukuran", harga: 0 },
    { ni: "besar", harga: 2000 },
    { ni: "kecil", harga: 0 },
    { ni: "gula", harga: 0 },
    { ni: "manis", harga: 0 },
  ],
  "relasi-bahan-baku": [],
  "relasi-varian-bahan-baku": [],
};
const daftarVarian = [
  { ni: "lain", nama: "Lain", sub: [{ ni: "x", nama: "X" }] },
  { ni: "gula", nama: "Gula", sub: [{ ni: "manis", nama: "Manis" }, { ni: "tawar", nama: "Tawar" }] },
  { ni: "ukuran", nama: "Ukuran", sub: [{ ni: "besar", nama: "Besar" }, { ni: "kecil", nama: "Kecil" }, { ni: "sedang", nama: "Sedang" }] },
];

const dengan = (p: ItemPesanan, ...varian: [string, number][]): ItemPesanan => ({
  ...p,
  varian: varian.map(([ni, harga]) => ({ ni, nama: ni, harga })),
});

describe("a card's choice record", () => {
  it("holds the first option of each of the product's groups, in the catalogue's group order", () => {
    const grup = grupProduk(kopi, daftarVarian);
    expect(grup.map((g) => g.ni)).toEqual(["gula", "ukuran"]);
    expect(jumlahOpsi(kopi, grup)).toBe(3);
    const p = pilihanAwal(kopi, grup);
    expect(p).toEqual({
      ni: "kopi",
      nama: "Kopi",
      harga: 15000,
      satuan: { Jumlah: "Gelas" },
      jumlah: 2,
      "pembelian-minimum": 2,
      varian: [
        { ni: "manis", nama: "Manis", harga: 0 },
        { ni: "besar", nama: "Besar", harga: 2000 },
      ],
    });
  });
});

describe("adding to the order", () => {
  const awal = pilihanAwal({ ...kopi, "relasi-varian": [] }, []);

  it.each<[string, ItemPesanan[][], number[]]>([
    ["three taps without options: one line counting up from the minimum", [[awal], [awal], [awal]], [4]],
    ["same options twice: one line at minimum + 1", [[dengan(awal, ["a", 0])], [dengan(awal, ["a", 0])]], [3]],
    ["different options: two lines", [[dengan(awal, ["a", 0])], [dengan(awal, ["b", 0])]], [2, 2]],
  ])("%s", (_n, taps, jumlah) => {
    let pesanan: ItemPesanan[] = [];
    for (const [pilihan] of taps) pesanan = tambahKePesanan(pesanan, pilihan!);
    expect(pesanan.map((l) => l.jumlah)).toEqual(jumlah);
  });

  it("counts up every line whose options are all among the chosen ones; appends a copy otherwise", () => {
    const tanpa = { ...awal, jumlah: 5 }; // a line with no options matches any choice of the product
    const ab = dengan(awal, ["a", 0], ["b", 0]);
    const pesanan = [tanpa, { ...ab, ni: "teh" }, dengan(awal, ["a", 0], ["c", 0])];
    expect(tambahKePesanan(pesanan, ab).map((l) => l.jumlah)).toEqual([6, 2, 2]);

    const pilihan = dengan(awal, ["z", 1]);
    const baru = tambahKePesanan([], pilihan);
    pilihan.varian[0]!.harga = 99;
    pilihan.jumlah = 40;
    expect(baru).toEqual([dengan(awal, ["z", 1])]); // a copy, later changes of the choice do not reach it
  });

  it("minus: to 0 at or below the minimum, else one less; a line at 0 leaves the order", () => {
    const l = { ...awal, "pembelian-minimum": 3, jumlah: 4 };
    expect(jumlahSetelahKurang(l)).toBe(3);
    expect(jumlahSetelahKurang({ ...l, jumlah: 3 })).toBe(0);
    const pesanan = [{ ...l, ni: "a" }, { ...l, ni: "b" }, { ...l, ni: "c" }];
    expect(aturJumlah(pesanan, 1, 0).map((x) => x.ni)).toEqual(["a", "c"]);
    expect(aturJumlah(pesanan, 2, 9).map((x) => x.jumlah)).toEqual([4, 4, 9]);
  });
});
