import { GAGAL } from "../server/panggilApi";
import { bacaBahanBaku } from "./bahanBaku";
import { bacaRingkasanStok } from "./ringkasanStok";
import { bacaPilihanBarang } from "./transaksiStok";

const BIJI = { ni: "b1", nama: "Biji Kopi", stok: 1000, satuan: { Berat: "Gram" } };

describe("the inventory's reply readers", () => {
  it.each<[string, unknown, unknown]>([
    ["a list of both kinds", [{ produk: [], "bahan-baku": [BIJI] }], { produk: [], "bahan-baku": [BIJI] }],
    ["null or a missing kind is none", [{ produk: null }], { produk: null, "bahan-baku": null }],
    ["entries without an id are dropped, odd fields made safe", [{ produk: [{ nama: "x" }, { ni: "p", stok: "7", satuan: [1] }], "bahan-baku": null }],
      { produk: [{ ni: "p", nama: "", stok: 0, satuan: {} }], "bahan-baku": null }],
    ["a kind that is not a list fails", [{ produk: {}, "bahan-baku": null }], GAGAL],
    ["a reply that is not a list fails", { produk: [] }, GAGAL],
    ["an empty list is nothing", [], null],
    ["a message stays a message", "Penyedia tidak ditemukan", "Penyedia tidak ditemukan"],
  ])("item choices: %s", (_, balasan, hasil) => expect(bacaPilihanBarang(balasan)).toEqual(hasil));

  it.each<[string, unknown, unknown]>([
    ["the lists present", [{ penyedia: [{ nama: "CV", "alamat-surel": null }], produk: [] }],
      { penyedia: [{ nama: "CV", "alamat-surel": "", "nomor-telepon": "" }], produk: [] }],
    ["a list that is not a list is left out", [{ produk: "x", "bahan-baku": [7, { nama: "Gula", harga: "mahal" }] }],
      { "bahan-baku": [{ sku: "", nama: "Gula", harga: 0, satuan: {}, stok: 0 }] }],
    ["a first element that is no record fails", [[]], GAGAL],
    ["null is nothing", null, null],
  ])("stock overview: %s", (_, balasan, hasil) => expect(bacaRingkasanStok(balasan)).toEqual(hasil));

  it("a raw material read: missing and null fields empty, None no status, a fractional stock kept as it is", () => {
    expect(bacaBahanBaku({ nama: "Gula", harga: 15, "relasi-penyedia": ["p1"], satuan: { Berat: "Gram" }, stok: 1000.003, sku: null, tipe: "None" })).toEqual({
      "relasi-penyedia": ["p1"], sku: "", nama: "Gula", deskripsi: "", harga: 15, satuan: { Berat: "Gram" }, stok: 1000.003, "stok-minimum": 0,
      lokasi: "", "kode-batang": "", "kode-cepat-tanggap": "", tipe: "",
    });
    expect(bacaBahanBaku("Gula")).toBeUndefined();
  });

  it.each<[string, Record<string, unknown>]>([
    ["a supplier id that is not a text", { "relasi-penyedia": ["p1", 2] }],
    ["a unit whose name is not a text", { satuan: { Berat: 5 } }],
    ["a stock given as a text", { stok: "9" }],
  ])("a raw material read: %s makes it unreadable", (_, rusak) =>
    expect(bacaBahanBaku({ nama: "Gula", harga: 15, ...rusak })).toBeUndefined(),
  );
});
