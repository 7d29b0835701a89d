// The cashier on the real window: a sale from the grid with variants, quantities, a percent
// discount and the cash keypad, recorded by the back end and printed on the chosen printer;
// and a server failure that keeps the order.
import { stableId } from "../../backend/src/ids.ts";
import { receipt } from "../../backend/src/receipt.ts";
import { assert, click, openAdminSession, signIn, waitForText } from "../lib/helpers.ts";
import { spec, type SpecContext } from "../lib/kasus.ts";
import { readStore, seedStore } from "../lib/store-file.ts";

type Browser = WebdriverIO.Browser;

const SALE = "/marvoki/utama/unggah-transaksi-produk";
const KOPI_SUSU = stableId("produk:Kopi Susu");
const ROTI_BAKAR = stableId("produk:Roti Bakar");

/** The text of every element matching `css`, in document order. */
function texts(browser: Browser, css: string): Promise<string[]> {
  return browser.execute((c: string) => Array.from(document.querySelectorAll(c)).map((e) => (e.textContent ?? "").trim()), css);
}

/** The input that a label (by its whole text) names through its `for`. */
async function labelled(browser: Browser, label: string) {
  const l = await browser.$(`//label[normalize-space(.)="${label}"]`);
  await l.waitForExist({ timeout: 15_000 });
  return browser.$(`#${await l.getAttribute("for")}`);
}

async function tap(browser: Browser, css: string): Promise<void> {
  const el = await browser.$(css);
  await el.waitForClickable({ timeout: 15_000 });
  await el.click();
}

/** Signs in, opens an admin session and waits for the cashier's grid. */
export async function toCashier(t: SpecContext): Promise<void> {
  await signIn(t);
  await openAdminSession(t);
  await waitForText(t.browser, "Detail Pesanan", 20_000);
  await t.browser.$(`[data-produk="${KOPI_SUSU}"]`).waitForExist({ timeout: 15_000 });
}

const rows = (browser: Browser) => texts(browser, "[data-baris] [data-jumlah]");

export default [
  spec("a sale: variants, quantities, percent discount, keypad, change, receipt and reprint", async (t) => {
    const { browser, backend, printers } = t;
    await toCashier(t);

    // Minuman chooses its first used sub-category (Kopi): Teh Manis is filed under Teh.
    await click(browser, "Minuman");
    assert.deepEqual(await texts(browser, "[data-sub-kategori] button"), ["Kopi", "Teh"]);
    assert.deepEqual(await browser.execute(() => Array.from(document.querySelectorAll<HTMLElement>("[data-produk]")).map((e) => e.dataset.produk)), [KOPI_SUSU]);
    await tap(browser, `[data-produk="${KOPI_SUSU}"]`);
    await waitForText(browser, "Pilih Varian");
    await tap(browser, '[data-grup="Ukuran"] button:nth-child(2)'); // Besar, + Rp5.000
    await click(browser, "Tambah");
    await browser.waitUntil(async () => (await rows(browser)).length === 1, { timeout: 10_000 });

    await click(browser, "Makanan");
    await tap(browser, `[data-produk="${ROTI_BAKAR}"]`);
    await tap(browser, '[data-baris="1"] button[aria-label="Tambah"]');
    await tap(browser, '[data-baris="0"] button[aria-label="Tambah"]');
    await tap(browser, '[data-baris="0"] button[aria-label="Kurangi"]');
    assert.deepEqual(await rows(browser), ["1", "2"]);
    assert.deepEqual(await texts(browser, "[data-baris] > div:first-child > p:nth-child(2)"), ["Besar, Panas", ""]);

    await (await labelled(browser, "Nama pemesan")).setValue("Sari");
    await (await labelled(browser, "Diskon")).setValue("10");
    await browser.waitUntil(async () => (await texts(browser, "[data-rincian]")).join("|") ===
      "SubtotalRp53.000,00|DiskonRp5.300,00|TotalRp47.700,00", { timeout: 5_000, timeoutMsg: "totals" });

    await click(browser, "Tunai");
    await waitForText(browser, "Pembayaran Tunai");
    for (const key of ["4", "7", "7", "0", "0"]) await click(browser, key);
    assert.deepEqual(await texts(browser, "[data-jumlah-tunai]"), ["Rp47.700"]);
    await click(browser, "AC");
    await click(browser, "Rp50.000");
    await click(browser, "Bayar");
    await waitForText(browser, "Kembalian");
    await waitForText(browser, "Transaksi berhasil");
    assert.deepEqual(await texts(browser, "[data-kembalian]"), ["Rp2.300"]);

    const sent = backend.requests(SALE);
    assert.equal(sent.length, 1);
    assert.deepStrictEqual(sent[0]!.json, {
      "ni-tempat-usaha": backend.store.tempatSeed().ni,
      "ni-sesi": readStore(t.home).NiSesi,
      "tipe-pesanan": null,
      "nama-pemesan": "Sari",
      "metode-pembayaran": { tipe: "tunai", bank: "tunai" },
      "pertukaran-tunai": { diterima: 50000, kembalian: 2300 },
      "ni-kupon": "",
      diskon: { harga: 10, satuan: "Persen", jumlah: 0 },
      layanan: { harga: 0, satuan: "Persen", jumlah: 0 },
      "ni-pajak": [],
      "detail-transaksi": [
        { ni: KOPI_SUSU, varian: [stableId("varian:Ukuran/Besar"), stableId("varian:Suhu/Panas")], satuan: { Jumlah: "Gelas" }, jumlah: 1 },
        { ni: ROTI_BAKAR, varian: [], satuan: { Jumlah: "Porsi" }, jumlah: 2 },
      ],
    });

    // The receipt of the reply reaches the printer unchanged, and "Cetak Struk" sends it again.
    const s = backend.store;
    const sale = s.penjualan.at(-1)!;
    const bytes = Buffer.from(receipt(sale, s.tempatUsaha.get(sale["ni-tempat-usaha"])!, s.sesi.get(sale["ni-sesi"])!["nama-pengguna"]));
    assert.ok((await printers[0]!.waitFor({ min: bytes.length })).equals(bytes), "receipt bytes");
    await browser.keys("Escape");
    await click(browser, "Cetak Struk");
    assert.ok((await printers[0]!.waitFor({ min: 2 * bytes.length })).equals(Buffer.concat([bytes, bytes])), "reprinted bytes");
    await click(browser, "Selesai");
    await browser.waitUntil(async () => (await rows(browser)).length === 0, { timeout: 10_000, timeoutMsg: "order emptied" });
    assert.equal(await (await labelled(browser, "Nama pemesan")).getValue(), "");
  }, {
    timeoutMs: 150_000,
    prepare: ({ home, printers }) => seedStore(home, { MesinCetak: printers[0]!.device }),
  }),

  spec("a server failure on the sale keeps the order and shows the red toast", async (t) => {
    const { browser, backend } = t;
    await toCashier(t);
    backend.addFault({ match: SALE, kind: "500" });
    await tap(browser, `[data-produk="${ROTI_BAKAR}"]`);
    await click(browser, "Tunai");
    await waitForText(browser, "Pembayaran Tunai");
    await click(browser, "Rp20.000");
    await click(browser, "Bayar");
    await waitForText(browser, "Kesalahan server, silakan coba beberapa saat lagi");
    assert.equal(backend.requests(SALE).at(-1)?.status, 500);
    assert.deepEqual(await rows(browser), ["1"]);
    assert.equal(await browser.$("[data-kembalian]").isExisting(), false);
    assert.equal(await (await browser.$("button=Tunai")).isExisting(), true);
  }, { timeoutMs: 120_000 }),
];
