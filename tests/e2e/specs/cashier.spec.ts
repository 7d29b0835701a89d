// The cashier on the real window: a sale from the grid with variants, quantities, a percent
// discount and the cash keypad, recorded by the back end and printed on the chosen printer;
// and a server failure that keeps the order.
import { stableId } from "../../backend/src/ids.ts";
import { receipt } from "../../backend/src/receipt.ts";
import { assert, field, tap, toCashierView, typeInto, waitForText } from "../lib/helpers.ts";
import { spec, type SpecContext } from "../lib/kasus.ts";
import { readStore, seedStore } from "../lib/store-file.ts";
import { once } from "../lib/page-script.ts";

type Browser = WebdriverIO.Browser;

const SALE = "/marvoki/utama/unggah-transaksi-produk";
const KOPI_SUSU = stableId("produk:Kopi Susu");
const ROTI_BAKAR = stableId("produk:Roti Bakar");

/** The text of every element matching `css`, in document order. */
function texts(browser: Browser, css: string): Promise<string[]> {
  return browser.execute((c: string) => Array.from(document.querySelectorAll(c)).map((e) => (e.textContent ?? "").trim()), css);
}

/** Waits until the card of `ni` shows its remaining stock, as a cashier would before tapping. */
async function stockShown(browser: Browser, ni: string): Promise<string> {
  const figure = () => browser.execute((n: string) => document.querySelector(`[data-produk="${n}"] [data-sisa]`)?.textContent ?? "", ni);
  await browser.waitUntil(async () => /^-?[\d.]+$/.test(await figure()), { timeout: 20_000, interval: 100,
                                                                           timeoutMsg: `the card ${ni} never showed its stock` });
  return figure();
}

/** Signs in, opens an admin session and waits for the cashier's grid with its stock figures. */
export async function toCashier(t: SpecContext): Promise<void> {
  await toCashierView(t);
  await stockShown(t.browser, KOPI_SUSU);
}

const rows = (browser: Browser) => texts(browser, "[data-baris] [data-jumlah]");

/** Taps the Roti Bakar card once its stock shows and waits for its line in the order. */
export async function addToOrder(browser: Browser): Promise<void> {
  const before = (await rows(browser)).length;
  assert.equal(await stockShown(browser, ROTI_BAKAR), "12");
  await tap(browser, browser.$(`[data-produk="${ROTI_BAKAR}"]`));
  await browser.waitUntil(async () => (await rows(browser)).length > before, { timeout: 10_000, timeoutMsg: "no order line was added" });
}

export default [
  spec("a sale: variants, quantities, percent discount, keypad, change, receipt and reprint", async (t) => {
    const { browser, backend, printers } = t;
    await toCashier(t);

    // Minuman chooses its first used sub-category (Kopi): Teh Manis is filed under Teh.
    await tap(browser, "Minuman");
    assert.deepEqual(await texts(browser, "[data-sub-kategori] button"), ["Kopi", "Teh"]);
    assert.deepEqual(await browser.execute(() => Array.from(document.querySelectorAll<HTMLElement>("[data-produk]")).map((e) => e.dataset.produk)), [KOPI_SUSU]);
    await tap(browser, browser.$(`[data-produk="${KOPI_SUSU}"]`));
    await waitForText(browser, "Pilih Varian");
    await tap(browser, browser.$('[data-grup="Ukuran"] button:nth-child(2)')); // Besar, + Rp5.000
    await tap(browser, "Tambah");
    await browser.waitUntil(async () => (await rows(browser)).length === 1, { timeout: 10_000 });

    await tap(browser, "Makanan");
    await tap(browser, browser.$(`[data-produk="${ROTI_BAKAR}"]`));
    await tap(browser, browser.$('[data-baris="1"] button[aria-label="Tambah"]'));
    await tap(browser, browser.$('[data-baris="0"] button[aria-label="Tambah"]'));
    await tap(browser, browser.$('[data-baris="0"] button[aria-label="Kurangi"]'));
    assert.deepEqual(await rows(browser), ["1", "2"]);
    assert.deepEqual(await texts(browser, "[data-baris] > div:first-child > p:nth-child(2)"), ["Besar, Panas", ""]);

    await typeInto(browser, "Nama pemesan", "Sari");
    await typeInto(browser, "Diskon", "10");
    await browser.waitUntil(async () => (await texts(browser, "[data-rincian]")).join("|") ===
      "SubtotalRp53.000,00|DiskonRp5.300,00|TotalRp47.700,00", { timeout: 5_000, timeoutMsg: "totals" });

    await tap(browser, "Tunai");
    await waitForText(browser, "Pembayaran Tunai");
    for (const key of ["4", "7", "7", "0", "0"]) await tap(browser, key);
    assert.deepEqual(await texts(browser, "[data-jumlah-tunai]"), ["Rp47.700"]);
    await tap(browser, "AC");
    await tap(browser, "Rp50.000");
    await tap(browser, "Bayar");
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
    await tap(browser, "Cetak Struk");
    assert.ok((await printers[0]!.waitFor({ min: 2 * bytes.length })).equals(Buffer.concat([bytes, bytes])), "reprinted bytes");
    await tap(browser, "Selesai");
    await browser.waitUntil(async () => (await rows(browser)).length === 0, { timeout: 10_000, timeoutMsg: "order emptied" });
    assert.equal(await (await field(browser, "Nama pemesan")).getValue(), "");
  }, {
    timeoutMs: 150_000,
    prepare: ({ home, printers }) => seedStore(home, { MesinCetak: printers[0]!.device }),
  }),

  spec("a toast shows above the full-window spinner, which covers the closing cash dialog", async (t) => {
    const { browser, backend } = t;
    await toCashier(t);
    backend.addFault({ match: SALE, kind: "delay", ms: 4_000 });
    await addToOrder(browser);
    await tap(browser, "Tunai");
    await waitForText(browser, "Pembayaran Tunai");
    await tap(browser, "Rp10.000");
    await tap(browser, "Bayar"); // Rp10.000 is too little for Rp15.000
    await browser.waitUntil(async () => (await browser.execute(() => document.querySelector("#notifikasi [role=status]")?.textContent)) ===
      "Uang yang diterima kurang", { timeout: 5_000, timeoutMsg: "no toast" });
    // While the toast is shown: Rp5.000 and "Bayar" send the sale, slowly, behind the spinner; then
    // which layer the pointer meets: the toast over the spinner, the spinner over the dialog.
    const layers = await browser.execute(once(() => {
      const button = (t: string) => Array.from(document.querySelectorAll("button")).find((b) => b.textContent?.trim() === t)!;
      const r = button("Bayar").getBoundingClientRect();
      button("Rp5.000").click();
      button("Bayar").click();
      const layer = (el: Element | null) => ["notifikasi", "memuat", "jendela", "apl"].find((id) => el?.closest(`#${id}`)) ?? "none";
      const toast = document.querySelector("#notifikasi [role=status]")!.getBoundingClientRect();
      return {
        spinner: document.querySelector("#memuat [data-memuat-layar]") !== null,
        toast: layer(document.elementFromPoint(toast.left + toast.width / 2, toast.top + toast.height / 2)),
        bayar: layer(document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2)),
        centre: layer(document.elementFromPoint(innerWidth / 2, innerHeight / 2)),
        dialog: document.querySelector("#jendela [data-lapisan]") !== null,
      };
    }));
    assert.deepEqual(layers, { spinner: true, toast: "notifikasi", bayar: "memuat", centre: "memuat", dialog: true });
    await waitForText(browser, "Transaksi berhasil", 15_000);
  }, { timeoutMs: 120_000 }),

  spec("the price and the stock on a card keep their gap at every width of the grid", async (t) => {
    const { browser } = t;
    await toCashier(t);
    // Window widths across the grid's breakpoints, with the columns each one shows.
    for (const [width, columns] of [[700, 1], [768, 2], [800, 2], [1023, 2], [1024, 3], [1535, 3], [1536, 4]] as const) {
      await browser.setWindowSize(width, 700);
      await browser.waitUntil(async () => (await browser.execute(() =>
        getComputedStyle(document.querySelector("[data-grid-produk]")!).gridTemplateColumns.split(" ").length)) === columns,
        { timeout: 10_000, timeoutMsg: `the grid did not show ${columns} columns at ${width} px` });
      const cramped = await browser.execute(() =>
        Array.from(document.querySelectorAll("[data-produk]")).flatMap((card) => {
          const price = card.querySelector("[data-harga]")!.getBoundingClientRect();
          const stock = card.querySelector("[data-sisa]")!.parentElement!.getBoundingClientRect(); // icon and figure
          const box = card.getBoundingClientRect();
          const sameLine = price.top < stock.bottom && stock.top < price.bottom;
          const gap = stock.left - price.right;
          const inside = stock.right <= box.right && price.right <= box.right;
          return (sameLine && gap < 8) || !inside ? [`${card.textContent}: gap ${gap.toFixed(1)}, inside ${inside}`] : [];
        }));
      assert.deepEqual(cramped, [], `at ${width} px`);
    }
  }, { timeoutMs: 120_000 }),

  spec("a card pressed while its picture is on its way adds the product when released after the picture came", async (t) => {
    const { browser, backend } = t;
    // Every picture comes 5 s late, so the card is pressed over its loading view and released over
    // the picture that took its place.
    backend.addFault({ match: /^\/gambar\//, kind: "delay", ms: 5_000 });
    await toCashierView(t);
    await stockShown(browser, ROTI_BAKAR);
    const loading = () =>
      browser.execute((n: string) => document.querySelector(`[data-produk="${n}"] [data-memuat]`) !== null, ROTI_BAKAR);
    assert.ok(await loading(), "the picture came before the card could be pressed");
    const card = await browser.$(`[data-produk="${ROTI_BAKAR}"]`);
    await browser.action("pointer").move({ origin: card }).down().pause(9_000).up().perform();
    assert.ok(!(await loading()), "the picture had not come by the release");
    await browser.waitUntil(async () => (await rows(browser)).length === 1, { timeout: 10_000, timeoutMsg: "the press added nothing" });
  }, { timeoutMs: 120_000 }),

  spec("a server failure on the sale keeps the order and shows the red toast", async (t) => {
    const { browser, backend } = t;
    await toCashier(t);
    backend.addFault({ match: SALE, kind: "500" });
    await addToOrder(browser);
    await tap(browser, "Tunai");
    await waitForText(browser, "Pembayaran Tunai");
    await tap(browser, "Rp20.000");
    await tap(browser, "Bayar");
    await waitForText(browser, "Kesalahan server, silakan coba beberapa saat lagi");
    assert.equal(backend.requests(SALE).at(-1)?.status, 500);
    assert.deepEqual(await rows(browser), ["1"]);
    assert.equal(await browser.$("[data-kembalian]").isExisting(), false);
    assert.equal(await (await browser.$("button=Tunai")).isExisting(), true);
  }, { timeoutMs: 120_000 }),
];
