import { produk } from "./contohEtalase";
import { bacaEtalase, bacaStokEtalase } from "./etalase";
import { bacaBalasanTransaksi } from "./transaksi";

const etalase = (p: unknown[] = [produk("a")]) => ({ "kategori-produk": [], produk: p, varian: [] });

describe("reading the cashier's replies", () => {
  it.each<[string, unknown, unknown]>([
    ["a list with the record", [etalase()], etalase()],
    ["a failure text stays", "G", "G"],
    ["a message text stays", "Tempat usaha tidak ditemukan", "Tempat usaha tidak ditemukan"],
    ["null is nothing", null, null],
    ["an empty list is a failure", [], "G"],
    ["an object is a failure", etalase(), "G"],
    ["a product list that is not a list", [{ ...etalase(), produk: {} }], "G"],
  ])("catalogue: %s", (_n, balasan, harap) => expect(bacaEtalase(balasan)).toEqual(harap));

  // One malformed product is left out and the rest of the catalogue stays, in its order.
  it.each<[string, unknown]>([
    ["without a price", { ...produk("x"), harga: "5" }],
    ["with an endless recipe amount", { ...produk("x"), "relasi-bahan-baku": [{ ni: "b", jumlah: null }] }],
    ["without its lists", { ni: "x", nama: "X", harga: 1, satuan: {}, "pembelian-minimum": 1 }],
    ["with a fractional minimum purchase", { ...produk("x"), "pembelian-minimum": 1.5 }],
    ["with a picture without source", { ...produk("x"), gambar: { deskripsi: "x.png" } }],
    ["that is not a record", "x"],
  ])("catalogue: a product %s is left out, the others stay", (_n, rusak) =>
    expect(bacaEtalase([etalase([produk("a"), rusak, produk("b")])])).toEqual(etalase([produk("a"), produk("b")])));

  it.each<[string, unknown, unknown]>([
    ["a list with the record", [{ produk: [{ ni: "a", stok: 3 }], "bahan-baku": [] }], { produk: [{ ni: "a", stok: 3 }], "bahan-baku": [] }],
    ["a stock that is not a number", [{ produk: [{ ni: "a", stok: "3" }], "bahan-baku": [] }], "G"],
    ["a missing raw-material list", [{ produk: [] }], "G"],
    ["an empty list is a failure", [], "G"],
  ])("snapshot: %s", (_n, balasan, harap) => expect(bacaStokEtalase(balasan)).toEqual(harap));

  it.each<[string, unknown, unknown]>([
    ["a list is success", [{ kembalian: 2300.5, struk: [27, 0, 255] }], { nilai: { kembalian: 2300.5, struk: [27, 0, 255] } }],
    ["without a first element: no change, nothing to print", [], { nilai: { kembalian: 0, struk: null } }],
    ["receipt bytes out of range are not printed", [{ kembalian: 1, struk: [256] }], { nilai: { kembalian: 1, struk: null } }],
    ["a text is the message", "Sesi tidak valid", { pesan: "Sesi tidak valid" }],
    ["an empty text is a server error", "", { pesan: "Kesalahan server, silakan coba beberapa saat lagi" }],
    ["G is a server error", "G", { pesan: "Kesalahan server, silakan coba beberapa saat lagi" }],
    ["null is a server error", null, { pesan: "Kesalahan server, silakan coba beberapa saat lagi" }],
    ["an object is a server error", { kembalian: 1 }, { pesan: "Kesalahan server, silakan coba beberapa saat lagi" }],
  ])("sale reply: %s", (_n, balasan, harap) => expect(bacaBalasanTransaksi(balasan)).toEqual(harap));
});
