// The catalogue on the real window against the local back end: a category with two
// sub-categories, a variant group (refused with one option, saved with three), then a product
// with a picture, a unit, a category, variant prices, a raw material and a per-option raw
// material, sent as exactly that product; edited again with everything shown as saved; and
// sold from the cashier under its category, its remaining stock worked out from the recipe.
import { isDeepStrictEqual } from "node:util";
import {
  assert, choosePosition, field, fillForm, openNewRecord, pickPicture, tap, toCashierView, typeInto, waitForPath, waitForText,
} from "../lib/helpers.ts";
import { spec } from "../lib/kasus.ts";

type Browser = WebdriverIO.Browser;

const M = "/marvoki/manajemen/";
const SALE = "/marvoki/utama/unggah-transaksi-produk";

async function waitFor(browser: Browser, what: string, check: () => Promise<boolean>, ms = 15_000): Promise<void> {
  await browser.waitUntil(check, { timeout: ms, interval: 200, timeoutMsg: `${what} within ${ms} ms` });
}

/** The open picker's column ("Dipilih" or "Pilihan"), as an XPath. */
const column = (name: string) => `(//*[@data-kolom="${name}"][not(ancestor::*[@inert])])[last()]`;

/** The button `text` in the open picker's column `name`. */
const inColumn = (name: string, text: string) => `${column(name)}//button[normalize-space(.)="${text}"]`;

/** The count on each picker button of the product form. */
function counts(browser: Browser): Promise<Record<string, string>> {
  return browser.execute(() =>
    Object.fromEntries(
      Array.from(document.querySelectorAll("#apl button")).flatMap((b) => {
        const n = b.querySelector("[data-jumlah]");
        return n ? [[b.firstElementChild?.textContent ?? "", n.textContent ?? ""]] : [];
      }),
    ),
  );
}

/** Waits until the picker buttons show `expected`; fails with what they showed last. */
async function waitForCounts(browser: Browser, expected: Record<string, string>): Promise<void> {
  let last: Record<string, string> = {};
  await browser.waitUntil(async () => isDeepStrictEqual((last = await counts(browser)), expected),
                          { timeout: 15_000, interval: 200 }).catch(() => assert.deepEqual(last, expected));
}

/** The product form's button that opens the picker `label`. */
const pickerButton = (label: string) => `//button[span[1][normalize-space(.)="${label}"]]`;

/** The value of the input inside the picker in front labelled `label`, or of the form's field. */
async function valueOf(browser: Browser, label: string): Promise<string> {
  return (await field(browser, label)).getValue();
}

export default [
  spec("a category, a variant group and a product reach the back end and are sold from the cashier", async (t) => {
    const { browser, backend, home } = t;
    const s = backend.store;
    const place = s.tempatSeed().ni;
    await toCashierView(t);

    // A category with two sub-categories.
    await choosePosition(browser, "Produk", "Kategori");
    await waitForText(browser, "Minuman");
    await openNewRecord(browser, "Tambah Kategori Produk", "/manajemen/kategori-produk/edit");
    await typeInto(browser, "Nama kategori *", "Kue");
    await tap(browser, browser.$('button[aria-label="Tambah sub kategori"]'));
    await tap(browser, browser.$('button[aria-label="Tambah sub kategori"]'));
    const subs = await browser.$$("[data-kolom-sub] input").getElements();
    await typeInto(browser, subs[0]!, "Bolu");
    await typeInto(browser, subs[1]!, "Brownies");
    await tap(browser, "Simpan");
    await waitForPath(browser, "/utama");
    await waitForText(browser, "Brownies");
    assert.deepStrictEqual((await backend.waitForRequest(`${M}unggah-kategori-produk`)).json, {
      dihapus: [], nama: "Kue", ni: "", "ni-tempat-usaha": place,
      sub: [{ ni: null, nama: "Bolu" }, { ni: null, nama: "Brownies" }],
    });
    const kue = [...s.kategori.values()].find((k) => k.nama === "Kue")!;
    const bolu = kue.sub[0]!;

    // A variant group: one option is refused, three are saved.
    await choosePosition(browser, "Produk", "Varian");
    await openNewRecord(browser, "Tambah Varian", "/manajemen/varian/edit");
    await typeInto(browser, "Nama varian *", "Porsi");
    const addOption = async (name: string) => {
      await tap(browser, browser.$('button[aria-label="Tambah sub varian"]'));
      const fields = await browser.$$("[data-kolom-sub] input").getElements();
      await typeInto(browser, fields.at(-1)!, name);
    };
    await addOption("Kecil");
    await tap(browser, "Simpan");
    await waitForText(browser, "Jumlah pilihan varian tidak boleh kurang dari 2");
    assert.equal(backend.requests(`${M}unggah-varian`).length, 0);
    await addOption("Sedang");
    await addOption("Besar");
    await tap(browser, "Simpan");
    await waitForPath(browser, "/utama");
    await waitForText(browser, "Besar");
    const porsi = [...s.varian.values()].find((v) => v.nama === "Porsi")!;
    const [kecil, sedang, besar] = porsi.sub;
    assert.deepEqual(porsi.sub.map((o) => o.nama), ["Kecil", "Sedang", "Besar"]);

    // A product with every kind of relation but a supplier.
    const gula = [...s.bahanBaku.values()].find((b) => b.nama === "Gula")!;
    await choosePosition(browser, "Produk", "Daftar Produk");
    await openNewRecord(browser, "Tambah Produk", "/manajemen/produk/edit");
    await pickPicture(browser, home, "bolu.png", 300, [200, 150, 80]);
    await fillForm(browser, {
      "Pilih status produk *": { option: "Aktif" },
      "SKU": "BG-01",
      "Nama *": "Bolu Gula",
      "Deskripsi": "Bolu gula aren",
      "Harga modal *": "6000",
      "Harga jual *": "15000",
      "Pilih satuan *": { option: "Porsi" },
      "Pembelian minimum *": "1",
      "Stok minimum": "2",
      "Target penjualan harian": "25",
      "Lokasi (Rak A lantai 2, Kotak kayu di pojok, dll)": "Etalase depan",
      "Kode batang (Bar Code)": "8991234",
      "Kode cepat tanggap (QR Code)": "QR-BG",
    });

    await tap(browser, browser.$(pickerButton("Kategori produk")));
    await waitForText(browser, "Pilih Kategori Produk");
    await tap(browser, browser.$(inColumn("Pilihan", "Kue")));
    await tap(browser, browser.$(inColumn("Pilihan", "Bolu")));
    await tap(browser, "Lanjutkan");
    await tap(browser, browser.$(pickerButton("Varian")));
    await waitForText(browser, "Pilih Varian dan Tambahan Harga");
    await tap(browser, browser.$(inColumn("Pilihan", "Porsi")));
    await typeInto(browser, "Sedang", "2000");
    await typeInto(browser, "Besar", "4000");
    await tap(browser, "Lanjutkan");
    await tap(browser, browser.$(pickerButton("Bahan baku")));
    await waitForText(browser, "Pilih Bahan Baku");
    await tap(browser, browser.$(inColumn("Pilihan", "Gula")));
    await typeInto(browser, "Jumlah", "1");
    await (await browser.$(`${column("Dipilih")}//select`)).selectByVisibleText("Ons");
    await tap(browser, "Lanjutkan");
    await tap(browser, browser.$(pickerButton("Bahan baku per varian")));
    await waitForText(browser, "Pilih Tambahan Bahan Baku per Varian");
    await tap(browser, browser.$(inColumn("Pilihan", "Besar")));
    await tap(browser, browser.$(`${column("Dipilih")}//*[@data-opsi="Besar"]//button[contains(@class,"tombol-terang-biru")]`));
    await waitFor(browser, "the nested picker", async () =>
      (await browser.$$(`//*[@data-kolom="Pilihan"][not(ancestor::*[@inert])]`).getElements()).length === 2);
    await tap(browser, browser.$(inColumn("Pilihan", "Gula")));
    await typeInto(browser, browser.$(`${column("Dipilih")}//input`), "50");
    await tap(browser, "Lanjutkan");
    await waitFor(browser, "one raw material on Besar", async () =>
      (await browser.$(`${column("Dipilih")}//*[@data-opsi="Besar"]//*[@data-jumlah]`).getText()) === "1");
    await tap(browser, "Lanjutkan");
    const allCounts = { "Kategori produk": "2", Varian: "1", Penyedia: "0", "Bahan baku": "1", "Bahan baku per varian": "1" };
    await waitForCounts(browser, allCounts);
    await tap(browser, "Simpan");
    await waitForPath(browser, "/utama");
    await waitForText(browser, "Bolu Gula");

    const sent = (await backend.waitForRequest(`${M}unggah-produk`)).json as Record<string, unknown>;
    const gambar = sent.gambar as { sumber: string; deskripsi: string };
    const png = Buffer.from(gambar.sumber, "base64");
    assert.ok(png.subarray(1, 4).toString() === "PNG" && png.readUInt32BE(16) === 256 && png.readUInt32BE(20) === 256,
              "the picture is a 256 x 256 PNG");
    const expected = {
      deskripsi: "Bolu gula aren",
      gambar: { deskripsi: "bolu.png", sumber: gambar.sumber },
      "harga-jual": 15000,
      "harga-modal": 6000,
      "kode-batang": "8991234",
      "kode-cepat-tanggap": "QR-BG",
      lokasi: "Etalase depan",
      nama: "Bolu Gula",
      ni: "",
      "ni-tempat-usaha": place,
      "pembelian-minimum": 1,
      "relasi-bahan-baku": [{ konten: { jumlah: 1, satuan: { Berat: "Ons" } }, ni: gula.ni }],
      "relasi-kategori-produk": [kue.ni, bolu.ni],
      "relasi-penyedia": [],
      "relasi-varian": [
        { konten: { harga: 0 }, ni: porsi.ni, "ni-varian": null },
        { konten: { harga: 0 }, ni: kecil!.ni, "ni-varian": porsi.ni },
        { konten: { harga: 2000 }, ni: sedang!.ni, "ni-varian": porsi.ni },
        { konten: { harga: 4000 }, ni: besar!.ni, "ni-varian": porsi.ni },
      ],
      "relasi-varian-bahan-baku": [
        { ni: besar!.ni, "relasi-bahan-baku": [{ konten: { jumlah: 50, satuan: { Berat: "Gram" } }, ni: gula.ni }] },
      ],
      satuan: { Jumlah: "Porsi" },
      sku: "BG-01",
      stok: 0,
      "stok-minimum": 2,
      "target-penjualan-harian": 25,
      tipe: "Aktif",
    };
    assert.deepStrictEqual(sent, expected);
    const produk = [...s.produk.values()].find((p) => p.nama === "Bolu Gula")!;

    // Edited again: every field and relation as saved; saved unchanged, it sends the same product.
    await tap(browser, "Bolu Gula");
    await waitForPath(browser, "/manajemen/produk/edit");
    await waitForText(browser, "Edit Produk");
    // The saved picture is fetched once more, to be sent again as PNG.
    await waitFor(browser, "the saved picture fetched", async () =>
      backend.requests("/gambar/").some((r) => r.url.includes("l=256") && r.status === 200));
    await waitFor(browser, "the saved name", async () => (await valueOf(browser, "Nama *")) === "Bolu Gula");
    const shown: Record<string, string> = {};
    for (const label of ["SKU", "Deskripsi", "Harga modal *", "Harga jual *", "Pembelian minimum *", "Stok", "Stok minimum",
      "Target penjualan harian", "Lokasi (Rak A lantai 2, Kotak kayu di pojok, dll)", "Kode batang (Bar Code)",
      "Kode cepat tanggap (QR Code)"]) shown[label] = await valueOf(browser, label);
    assert.deepEqual(Object.values(shown), ["BG-01", "Bolu gula aren", "6000", "15000", "1", "", "2", "25", "Etalase depan",
      "8991234", "QR-BG"]);
    const selected = (label: string) => browser.$(`//select[option[1][normalize-space(.)="${label}"]]`).getValue();
    await waitFor(browser, "the saved unit and status", async () =>
      (await selected("Pilih satuan *")) === "Porsi" && (await selected("Pilih status produk *")) === "Aktif");
    await waitForCounts(browser, allCounts);
    await tap(browser, browser.$(pickerButton("Varian")));
    await waitForText(browser, "Pilih Varian dan Tambahan Harga");
    assert.deepEqual([await valueOf(browser, "Kecil"), await valueOf(browser, "Sedang"), await valueOf(browser, "Besar")],
                     ["", "2000", "4000"]);
    await tap(browser, "Kembali");
    await tap(browser, browser.$(pickerButton("Bahan baku")));
    await waitForText(browser, "Pilih Bahan Baku");
    assert.equal(await valueOf(browser, "Jumlah"), "1");
    assert.equal(await (await browser.$(`${column("Dipilih")}//select`)).getValue(), "Ons");
    await tap(browser, "Lanjutkan");
    const saves = backend.requests(`${M}unggah-produk`).length;
    await tap(browser, "Simpan");
    await waitForPath(browser, "/utama");
    await waitFor(browser, "the second save", async () => backend.requests(`${M}unggah-produk`).length === saves + 1);
    const again = backend.requests(`${M}unggah-produk`).at(-1)!.json as Record<string, unknown>;
    assert.equal(again.ni, produk.ni);
    assert.ok(String((again.gambar as { sumber?: string }).sumber).startsWith("iVBORw0KGgo"), "the picture is sent as PNG");
    assert.deepStrictEqual({ ...again, ni: "", gambar: expected.gambar }, expected);

    // The cashier: under its category, 20 left from 2,000 g of sugar at 100 g each; the large
    // portion uses 50 g more and sells at 15,000 + 4,000.
    await choosePosition(browser, "Kasir");
    await waitForText(browser, "Detail Pesanan");
    await tap(browser, "Kue");
    const card = `[data-produk="${produk.ni}"]`;
    await (await browser.$(card)).waitForExist({ timeout: 15_000 });
    await waitFor(browser, "the remaining stock", async () => (await browser.$(`${card} [data-sisa]`).getText()) === "20");
    assert.equal(await browser.$(`${card} [data-harga]`).getText(), "15.000");
    await tap(browser, browser.$(card));
    await waitForText(browser, "Pilih Varian");
    await tap(browser, browser.$('//*[@data-grup="Porsi"]//button[.//p[normalize-space(.)="Besar"]]'));
    await tap(browser, "Tambah");
    await waitFor(browser, "the stock after the order", async () => (await browser.$(`${card} [data-sisa]`).getText()) === "18");
    await tap(browser, "Tunai");
    await waitForText(browser, "Pembayaran Tunai");
    await tap(browser, "Rp20.000");
    await tap(browser, "Bayar");
    await waitForText(browser, "Transaksi berhasil");
    const sale = (await backend.waitForRequest(SALE)).json as { "detail-transaksi": unknown[] };
    assert.deepStrictEqual(sale["detail-transaksi"], [{ ni: produk.ni, varian: [besar!.ni], satuan: { Jumlah: "Porsi" }, jumlah: 1 }]);
    assert.equal(s.penjualan.at(-1)!.total, 19000);
    assert.equal(s.bahanBaku.get(gula.ni)!.stok, 2000 - 150);
  }, { timeoutMs: 240_000 }),
];
