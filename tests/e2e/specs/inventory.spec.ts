// Inventory on the real window: a supplier and a raw material bought from it are added through
// their forms, a purchase of that raw material and of a product of the supplier is recorded, and
// the stock overview and the cashier's remaining stock show the new stock; a stock the form's
// field cannot hold blocks the save with a word from the page.
import { stableId } from "../../backend/src/ids.ts";
import {
  assert, choose, choosePosition, field, fillForm, openAdminSession, openNewRecord, signIn, tap, typeInto, waitForPath, waitForText,
} from "../lib/helpers.ts";
import { spec } from "../lib/kasus.ts";
import { readStore } from "../lib/store-file.ts";

type Browser = WebdriverIO.Browser;

const TEH_MANIS = stableId("produk:Teh Manis"); // 40 Gelas, no recipe in the seed
const SIMPAN_BAHAN = "/marvoki/manajemen/unggah-bahan-baku";
const SIMPAN_TRANSAKSI = "/marvoki/manajemen/unggah-transaksi-stok";

/** Waits until no picker dialog is left on the page (a closed one fades out first). */
async function pickerGone(browser: Browser): Promise<void> {
  await browser.waitUntil(async () => !(await browser.$("#jendela [data-kolom]").isExisting()),
                          { timeout: 10_000, interval: 100, timeoutMsg: "the picker stayed" });
}

/** In the open item picker: chooses `caption`, then types the quantity and price of its line
 *  (and picks its unit by value when given), and confirms. */
async function pickLine(browser: Browser, caption: string, jumlah: string, harga: string, unit?: string): Promise<void> {
  await tap(browser, caption);
  const card = `//*[@data-baris-stok][.//button[normalize-space(.)="${caption}"]]`;
  await (await browser.$(card)).waitForExist({ timeout: 10_000 });
  if (unit) await (await browser.$(`${card}//select`)).selectByAttribute("value", unit);
  await typeInto(browser, browser.$(`${card}//label[normalize-space(.)="Jumlah"]/preceding-sibling::input`), jumlah);
  await typeInto(browser, browser.$(`${card}//label[normalize-space(.)="Harga"]/preceding-sibling::input`), harga);
  await tap(browser, "Lanjutkan");
  await pickerGone(browser);
}

const count = (browser: Browser, name: string) =>
  browser.execute((n: string) => document.querySelector(`[data-tombol-pilih="${n}"] [data-jumlah]`)?.textContent ?? null, name);
const remaining = (browser: Browser, ni: string) =>
  browser.execute((n: string) => document.querySelector(`[data-produk="${n}"] [data-sisa]`)?.textContent ?? null, ni);
const stockCard = (browser: Browser, nama: string) =>
  browser.execute((n: string) => [...document.querySelectorAll("[data-kartu-stok]")].find((c) => c.getAttribute("data-kartu-stok") === n)?.textContent ?? null, nama);

async function waitForValue(browser: Browser, what: string, read: () => Promise<unknown>, want: unknown): Promise<void> {
  let last: unknown;
  await browser.waitUntil(async () => (last = await read()) === want,
                          { timeout: 15_000, interval: 200, timeoutMsg: `${what}: wanted ${String(want)}, saw ${String(last)}` });
}

export default [
  spec("a supplier, a raw material from it, a purchase, the stock overview and the cashier's remaining stock", async (t) => {
    const { browser, backend, home } = t;
    await signIn(t);
    await openAdminSession(t);
    const store = backend.store;
    const place = store.tempatSeed().ni;

    // A supplier: the list's add button, the form, one step back to the list that shows it.
    await choosePosition(browser, "Persediaan", "Penyedia");
    await openNewRecord(browser, "Tambah Penyedia", "/manajemen/penyedia/edit");
    await fillForm(browser, {
      "Pilih status penyedia *": { option: "Aktif" },
      "Nama*": "UD Cokelat Jaya",
      "Alamat surel": "halo@cokelatjaya.id",
      "Nomor telepon": "0812000111",
    });
    await browser.keys("Enter");
    await waitForPath(browser, "/utama");
    await waitForText(browser, "UD Cokelat Jaya");
    const supplier = [...store.penyedia.values()].find((p) => p.nama === "UD Cokelat Jaya");
    assert.ok(supplier, "the back end holds the supplier");
    assert.deepEqual(
      { ...supplier, ni: "" },
      { ni: "", "ni-tempat-usaha": place, nama: "UD Cokelat Jaya", deskripsi: "", "alamat-surel": "halo@cokelatjaya.id",
        "nomor-telepon": "0812000111", "detail-alamat": "", tipe: "Aktif" },
    );

    // A raw material bought from it: refused without a unit, saved with one.
    await choosePosition(browser, "Persediaan", "Bahan Baku");
    await openNewRecord(browser, "Tambah Bahan baku", "/manajemen/bahan-baku/edit");
    await fillForm(browser, {
      "Nama*": "Cokelat Bubuk",
      "Harga*": "50",
      "Stok": "100",
    });
    await tap(browser, "Simpan");
    await waitForText(browser, "Satuan tidak boleh kosong");
    assert.equal(backend.requests(SIMPAN_BAHAN).length, 0);
    await choose(browser, "Pilih satuan *", "Gram");
    await tap(browser, browser.$('[data-tombol-pilih="Penyedia"]'));
    await waitForText(browser, "Pilih Penyedia");
    await tap(browser, "UD Cokelat Jaya");
    await tap(browser, "Lanjutkan");
    await pickerGone(browser);
    await waitForValue(browser, "the supplier count", () => count(browser, "Penyedia"), "1");
    await tap(browser, "Simpan");
    await waitForPath(browser, "/utama");
    await waitForText(browser, "Cokelat Bubuk");
    const sentMaterial = backend.requests(SIMPAN_BAHAN);
    assert.equal(sentMaterial.length, 1);
    assert.deepEqual(sentMaterial[0]!.json, {
      ni: "", "ni-tempat-usaha": place, "relasi-penyedia": [supplier.ni], sku: "", nama: "Cokelat Bubuk", deskripsi: "",
      harga: 50, satuan: { Berat: "Gram" }, stok: 100, "stok-minimum": 0, lokasi: "", "kode-batang": "",
      "kode-cepat-tanggap": "", tipe: "None",
    });
    const material = [...store.bahanBaku.values()].find((b) => b.nama === "Cokelat Bubuk")!;

    // Teh Manis is now made with 20 g of it per cup and comes from the new supplier (the product
    // form is not this test's concern): the cashier gives it 100 / 20 = 5 cups.
    const teh = store.produk.get(TEH_MANIS)!;
    teh["relasi-penyedia"] = [supplier.ni];
    teh["relasi-bahan-baku"] = [{ ni: material.ni, konten: { satuan: { Berat: "Gram" }, jumlah: 20 } }];
    await choosePosition(browser, "Kasir");
    await waitForValue(browser, "Teh Manis before the purchase", () => remaining(browser, TEH_MANIS), "5");

    // The purchase: Beli, the new supplier, 10 cups of Teh Manis and 2 kg of the raw material.
    await choosePosition(browser, "Persediaan", "Transaksi Stok");
    await openNewRecord(browser, "Tambah Transaksi Stok", "/manajemen/transaksi-stok/edit");
    await waitForText(browser, "Tambah Stok");
    await choose(browser, "Pilih tipe transaksi *", "Beli");
    await choose(browser, "Pilih penyedia", "UD Cokelat Jaya");
    const choices = async () => JSON.stringify(backend.requests("/marvoki/manajemen/unduh-satu-transaksi-stok").at(-1)?.json);
    await waitForValue(browser, "the item choices read for the supplier", choices,
                       JSON.stringify({ "ni-penyedia": supplier.ni, "ni-tempat-usaha": place }));
    await tap(browser, browser.$('[data-tombol-pilih="Produk"]'));
    await waitForText(browser, "Pilih Produk");
    await pickLine(browser, "Teh Manis (40)", "10", "3000");
    await tap(browser, browser.$('[data-tombol-pilih="Bahan baku"]'));
    await waitForText(browser, "Pilih Bahan Baku");
    await pickLine(browser, "Cokelat Bubuk (100)", "2", "50000", "Kilogram");
    assert.deepEqual([await count(browser, "Produk"), await count(browser, "Bahan baku")], ["1", "1"]);
    await tap(browser, "Simpan");
    await waitForPath(browser, "/utama");

    const sent = backend.requests(SIMPAN_TRANSAKSI);
    assert.equal(sent.length, 1);
    assert.equal(sent[0]!.status, 200);
    assert.deepStrictEqual(sent[0]!.json, {
      "bahan-baku": [{ harga: 50000, jumlah: 2, ni: material.ni, satuan: { Berat: "Kilogram" } }],
      diskon: { harga: 0, jumlah: 0, satuan: "Persen" },
      "ni-pajak": [],
      "ni-penyedia": supplier.ni,
      "ni-sesi": readStore(home).NiSesi,
      "ni-tempat-usaha": place,
      produk: [{ harga: 3000, jumlah: 10, ni: TEH_MANIS, satuan: { Jumlah: "Gelas" } }],
      "tipe-transaksi": "Beli",
    });

    // The overview, read again on the way back, shows the new stock.
    await waitForValue(browser, "the raw material's card", () => stockCard(browser, "Cokelat Bubuk"),
                       "Harga: Rp50Satuan: Berat (Gram)Stok: 2100Cokelat Bubuk");
    assert.equal(await stockCard(browser, "Teh Manis"), "Harga: Rp8.000Satuan: Jumlah (Gelas)Stok: 50Teh Manis");
    assert.equal(await stockCard(browser, "UD Cokelat Jaya"), "Surel: halo@cokelatjaya.idNo. Telp: 0812000111UD Cokelat Jaya");

    // The cashier's remaining stock of Teh Manis follows its raw material: 2100 / 20 = 105.
    await choosePosition(browser, "Kasir");
    await waitForValue(browser, "Teh Manis after the purchase", () => remaining(browser, TEH_MANIS), "105");
  }, { timeoutMs: 180_000 }),

  spec("a raw material whose stock the server holds as a fraction opens; the web view's own check of the stock field blocks the save, and the page says why", async (t) => {
    const { browser, backend } = t;
    await signIn(t);
    await openAdminSession(t);
    const gula = [...backend.store.bahanBaku.values()].find((b) => b.nama === "Gula")!;
    gula.stok = 12.5;
    await choosePosition(browser, "Persediaan", "Bahan Baku");
    await tap(browser, "Gula");
    await waitForPath(browser, "/manajemen/bahan-baku/edit");
    const stok = await field(browser, "Stok");
    await waitForValue(browser, "the stock field", () => stok.getValue(), "12.5");
    const said = (text: string) => browser.execute((x: string) => document.body.innerText.includes(x), text);
    const WHY = "Stok harus berupa bilangan bulat";

    await tap(browser, "Simpan");
    await waitForText(browser, WHY);
    // Enter in another field, once the toast has gone.
    await waitForValue(browser, "the toast", () => said(WHY), false);
    await tap(browser, await field(browser, "Nama*"));
    await browser.keys("Enter");
    await waitForText(browser, WHY);
    assert.equal(backend.requests(SIMPAN_BAHAN).length, 0);

    await typeInto(browser, stok, "12");
    await tap(browser, "Simpan");
    await waitForPath(browser, "/utama");
    assert.equal((backend.requests(SIMPAN_BAHAN)[0]!.json as { stok: number }).stok, 12);
  }, { timeoutMs: 120_000 }),
];
