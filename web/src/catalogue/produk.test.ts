import { BAHAN_BAKU_BARU, PERIKSA_BAHAN_BAKU } from "../inventory/bahanBaku";
import { PERIKSA_PRODUK, PRODUK_BARU, bacaProduk, buatProduk, type IsianProduk } from "./produk";

const PNG = "iVBORw0KGgoAAAANSUhEUg";
const BAIK: IsianProduk = {
  ...PRODUK_BARU,
  nama: "Kopi",
  "harga-modal": 5000,
  "harga-jual": 12000,
  satuan: { Jumlah: "Gelas" },
  "pembelian-minimum": 1,
};

async function pesanPertama(p: IsianProduk): Promise<string | undefined> {
  for (const periksa of PERIKSA_PRODUK) {
    const m = await periksa(p);
    if (typeof m === "string") return m;
  }
  return undefined;
}

describe("the product's save checks, in their order", () => {
  it.each<[string, Partial<IsianProduk>, string | undefined]>([
    ["a complete product saves", {}, undefined],
    ["a two-character name is refused even with every other field empty", { ...PRODUK_BARU, nama: "Ko" }, "Nama tidak boleh kurang dari 3 karakter"],
    ["then the cost price", { ...PRODUK_BARU, nama: "Kop" }, "Harga modal tidak boleh kosong"],
    ["then the selling price", { "harga-jual": 0, satuan: {}, "pembelian-minimum": 0 }, "Harga jual tidak boleh kosong"],
    ["no unit comes after the prices and before the minimum purchase", { satuan: {}, "pembelian-minimum": 0 }, "Satuan tidak boleh kosong"],
    ["a unit without a name", { satuan: { Jumlah: "" } }, "Satuan tidak boleh kosong"],
    ["then the minimum purchase", { "pembelian-minimum": 0, stok: -1 }, "Pembelian minimum tidak boleh kosong"],
    ["a stock of 0 saves", { stok: 0 }, undefined],
    ["a negative stock is refused", { stok: -1 }, "Stok tidak boleh kurang dari 0"],
    ["the minimum stock and the daily target are not checked", { "stok-minimum": -5, "target-penjualan-harian": -1 }, undefined],
    ["a picture still holding the server's id is not sent", { gambar: { sumber: "id-gambar", deskripsi: "" } }, "Gambar belum siap, silakan pilih ulang gambar"],
    ["a PNG picture saves", { gambar: { sumber: PNG, deskripsi: "kopi.png" } }, undefined],
  ])("%s", async (_, ubah, pesan) => expect(await pesanPertama({ ...BAIK, ...ubah })).toBe(pesan));
});

describe("a name's length, counted in characters by the product and the raw-material checks alike", () => {
  it.each<[string, boolean]>([
    ["ab", false],
    ["abc", true],
    ["   ", true],
    ["🍔🍟", false],
    ["🍔🍟🍕", true],
    ["a🍔", false],
    ["Kö", false],
  ])("%j passes: %s", async (nama, lolos) => {
    const pesan = lolos ? false : "Nama tidak boleh kurang dari 3 karakter";
    const produk = await PERIKSA_PRODUK[0]!({ ...PRODUK_BARU, nama });
    const bahanBaku = await PERIKSA_BAHAN_BAKU[0]!({ ...BAHAN_BAKU_BARU, nama });
    expect([produk, bahanBaku]).toEqual([pesan, pesan]);
  });
});

describe("the product as sent", () => {
  it("carries its fields in their order, and an empty status as None", () => {
    const p = buatProduk("", "tu-1", BAIK);
    expect(Object.keys(p)).toEqual([
      "ni", "ni-tempat-usaha", "relasi-kategori-produk", "relasi-penyedia", "relasi-varian", "relasi-bahan-baku",
      "relasi-varian-bahan-baku", "sku", "nama", "deskripsi", "harga-modal", "harga-jual", "satuan",
      "pembelian-minimum", "stok", "stok-minimum", "lokasi", "gambar", "kode-batang", "kode-cepat-tanggap",
      "target-penjualan-harian", "tipe",
    ]);
    expect(p.tipe).toBe("None");
    expect(buatProduk("p1", "tu-1", { ...BAIK, tipe: "Aktif" }).tipe).toBe("Aktif");
  });
});

describe("the product as read for editing", () => {
  const tersimpan = { ...buatProduk("p1", "tu-1", { ...BAIK, sku: "KS-01", tipe: "Aktif" }) };

  it("fills every field; missing texts are empty and None shows no status", () => {
    const { sku: _sku, deskripsi: _d, lokasi: _l, "kode-batang": _b, "kode-cepat-tanggap": _q, ...tanpaTeks } = tersimpan;
    expect(bacaProduk({ ...tanpaTeks, tipe: "None" })).toEqual({ ...BAIK, sku: "", tipe: "" });
    expect(bacaProduk(tersimpan)).toEqual({ ...BAIK, sku: "KS-01", tipe: "Aktif" });
  });

  it("keeps numbers that are not whole as they are: the record opens", () => {
    expect(bacaProduk({ ...tersimpan, stok: 12.5, "harga-jual": 1.5 })).toMatchObject({ stok: 12.5, "harga-jual": 1.5 });
  });

  it.each<[string, Record<string, unknown>]>([
    ["a relation that is not a list", { "relasi-varian": {} }],
    ["an option entry whose price is a text", { "relasi-varian": [{ ni: "o", "ni-varian": "g", konten: { harga: "5" } }] }],
    ["a raw material without an id", { "relasi-bahan-baku": [{ konten: { satuan: { Berat: "Gram" }, jumlah: 5 } }] }],
    ["a price given as a text", { "harga-modal": "5000" }],
    ["a picture without its source", { gambar: { deskripsi: "x.png" } }],
    ["a unit that is not an object", { satuan: "Gelas" }],
  ])("%s makes the record unreadable (the form shows the error view)", (_, rusak) =>
    expect(bacaProduk({ ...tersimpan, ...rusak })).toBeUndefined(),
  );
});
