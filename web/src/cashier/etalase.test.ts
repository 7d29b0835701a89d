import { produk } from "./contohEtalase";
import { bacaEtalase, bacaStokEtalase } from "./etalase";
import { bacaJawabanTransaksi } from "./transaksi";

const etalase = (p: unknown[] = [produk("a")]) => ({ "kategori-produk": [], produk: p, varian: [] });

describe("reading the cashier's replies", () => {
  it.each<[string, unknown, unknown]>([
    ["a list with the record", [etalase()], etalase()],
    ["a failure text stays", "G", "G"],
    ["a message text stays", "Tempat usaha tidak ditemukan", "Tempat usaha tidak ditemukan"],
    ["null is nothing", null, null],
    ["an empty list is a failure", [], "G"],
    ["an object is a failure", etalase(), "G"],
    ["a product without a price", [etalase([{ ...produk("a"), harga: "5" }])], "G"],
    ["a product with an endless recipe amount", [etalase([{ ...produk("a"), "relasi-bahan-baku": [{ ni: "b", jumlah: null }] }])], "G"],
    ["a product without its lists", [etalase([{ ni: "a", nama: "A", harga: 1, satuan: {}, "pembelian-minimum": 1 }])], "G"],
  ])("catalogue: %s", (_n, jawaban, harap) => expect(bacaEtalase(jawaban)).toEqual(harap));

  it.each<[string, unknown, unknown]>([
    ["a list with the record", [{ produk: [{ ni: "a", stok: 3 }], "bahan-baku": [] }], { produk: [{ ni: "a", stok: 3 }], "bahan-baku": [] }],
    ["a stock that is not a number", [{ produk: [{ ni: "a", stok: "3" }], "bahan-baku": [] }], "G"],
    ["a missing raw-material list", [{ produk: [] }], "G"],
  ])("snapshot: %s", (_n, jawaban, harap) => expect(bacaStokEtalase(jawaban)).toEqual(harap));

  it.each<[string, unknown, unknown]>([
    ["a list is success", [{ kembalian: 2300.5, struk: [27, 0, 255] }], { ok: true, hasil: { kembalian: 2300.5, struk: [27, 0, 255] } }],
    ["without a first element: no change, nothing to print", [], { ok: true, hasil: { kembalian: 0, struk: null } }],
    ["receipt bytes out of range are not printed", [{ kembalian: 1, struk: [256] }], { ok: true, hasil: { kembalian: 1, struk: null } }],
    ["a text is the message", "Sesi tidak valid", { ok: false, pesan: "Sesi tidak valid" }],
    ["G is a server error", "G", { ok: false, pesan: "Kesalahan server, silakan coba beberapa saat lagi" }],
    ["null is a server error", null, { ok: false, pesan: "Kesalahan server, silakan coba beberapa saat lagi" }],
    ["an object is a server error", { kembalian: 1 }, { ok: false, pesan: "Kesalahan server, silakan coba beberapa saat lagi" }],
  ])("sale reply: %s", (_n, jawaban, harap) => expect(bacaJawabanTransaksi(jawaban)).toEqual(harap));
});
