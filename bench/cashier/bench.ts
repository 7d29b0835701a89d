// Runs the program against the local test back end with a catalogue of 2,000 products, signs in,
// opens a session and times inside the page, against a plain-DOM peer in the same web view
// (halaman.ts says how):
//   grid: from the moment the catalogue and stock replies reach the page (both held and released
//         together) to the end of the frame that shows the 2,000 cards; peer: the same DOM built
//         from templates of the cards, each filled with its texts.
//   tap:  from a tap on a card that adds a new order line to the end of the frame that shows the
//         line, 100 times; peer: the same changes (the line's nodes added, the stock figure and
//         the totals rewritten) made by plain DOM calls in a click handler.
// Page and peer take turns, so that a change of load on the machine reaches both.
import { randomUUID } from "node:crypto";
import type { TestBackend } from "../../tests/backend/src/server.ts";
import { choosePosition, inPage, waitForText } from "../../tests/e2e/lib/helpers.ts";
import { sleep, until } from "../../tests/e2e/lib/processes.ts";
import { toCashier } from "../../tests/e2e/specs/cashier.spec.ts";
import { diJendela, median } from "../lib/window.ts";
import { pasangAlat, type AlatKasir, type HasilGrid, type SampelKetuk } from "./halaman.ts";

const PRODUCTS = 2000;
const TAPS = 100;
const GRID_RUNS = 5;
const TAP_BLOCK = 10;
const ETALASE = "/marvoki/utama/unduh-etalase";
const STOK = "/marvoki/utama/unduh-stok-produk-dan-bahan-baku-etalase";

type Browser = WebdriverIO.Browser;

function seedCatalogue(backend: TestBackend): void {
  const s = backend.store;
  const model = [...s.produk.values()].find((p) => p["relasi-varian"].length === 0 && p["relasi-bahan-baku"].length === 0)!;
  const kategori = [...s.kategori.values()][0]!;
  // The seeded products stay (the shared sign-in steps look for one of them); the rest is made up.
  const seeded = [...s.produk.values()].filter((p) => p["ni-tempat-usaha"] === model["ni-tempat-usaha"]).length;
  for (let i = 0; i < PRODUCTS - seeded; i++) {
    const ni = randomUUID();
    s.produk.set(ni, {
      ...model, ni, nama: `Produk ${String(i + 1).padStart(4, "0")}`, "harga-jual": 1000 + (i % 50) * 500,
      stok: i % 7 === 0 ? 0 : 50, gambar: null, "relasi-kategori-produk": i % 2 ? [kategori.ni] : [],
    });
  }
}

/** Calls one of the measuring tools in the page and waits for its answer. */
function diHalaman<T>(browser: Browser, nama: keyof AlatKasir, ...args: unknown[]): Promise<T> {
  return inPage<T>(browser, "const [nama, a] = args; return window.__kasir[nama](...a);", nama, args);
}

/** Puts the measuring tools into the page. Their source, as tsx transpiles it, calls tsx's
 *  function-naming helper, which the page lacks: it gets a stand-in that does nothing. */
async function pasang(browser: Browser): Promise<void> {
  await browser.execute("window.__name = window.__name || ((f) => f);");
  await browser.execute(pasangAlat);
}

/** Waits until every card's picture has settled, so that no late update lands in a measurement. */
async function quiet(browser: Browser): Promise<void> {
  await until(async () => (await browser.execute(() => document.querySelectorAll("#apl [data-grid-produk] [data-memuat]").length)) === 0, 180_000, 500);
  await sleep(500);
}

async function showGridAgain(browser: Browser): Promise<HasilGrid> {
  await choosePosition(browser, "Informasi");
  await browser.waitUntil(async () => !(await browser.$("#apl [data-grid-produk]").isExisting()), { timeout: 15_000 });
  await sleep(300);
  await diHalaman(browser, "lupakanGrid");
  await choosePosition(browser, "Kasir");
  let h: HasilGrid | null = null;
  await browser.waitUntil(async () => (h = await diHalaman<HasilGrid | null>(browser, "hasilGrid")) !== null, { timeout: 60_000, interval: 50 });
  return h!;
}

const fmt = (x: number) => x.toFixed(1);

async function main(): Promise<void> {
  await diJendela({ program: process.argv[2], siapkan: seedCatalogue }, async ({ t }) => {
    const { browser } = t;
    await browser.setTimeout({ script: 600_000 });
    await browser.waitUntil(async () => (await browser.execute(() => !!document.getElementById("apl")?.firstChild)), { timeout: 30_000 });
    await pasang(browser);
    await diHalaman(browser, "tahanBacaan", ETALASE, STOK, PRODUCTS);
    await toCashier(t);
    await waitForText(browser, "Detail Pesanan", 60_000);
    await browser.waitUntil(async () => (await browser.execute(() => document.querySelectorAll("#apl [data-grid-produk] > *").length)) === PRODUCTS,
                            { timeout: 60_000, timeoutMsg: "the grid did not show every product" });
    await quiet(browser);

    const grid: number[] = [];
    const gridPeer: number[] = [];
    let late = 0;
    for (let i = 0; i < GRID_RUNS; i++) {
      const h = await showGridAgain(browser);
      grid.push(h.ms);
      if (h.terlambat) late++;
      gridPeer.push(...(await diHalaman<number[]>(browser, "gridPembanding", 1)));
      await quiet(browser);
    }

    const n = await diHalaman<number>(browser, "siapkanKetuk", TAPS);
    if (n !== TAPS) throw new Error(`only ${n} cards to tap`);
    const tap: SampelKetuk[] = [];
    const tapPeer: number[] = [];
    for (let i = 0; i < TAPS; i += TAP_BLOCK) {
      tap.push(...(await diHalaman<SampelKetuk[]>(browser, "ketukHalaman", i, TAP_BLOCK)));
      tapPeer.push(...(await diHalaman<number[]>(browser, "ketukPembanding", i, TAP_BLOCK)));
    }
    const beda = await diHalaman<string>(browser, "bandingkanKetuk");
    if (beda) throw new Error(`after the taps the peer's view differs from the page's ${beda}`);
    const tapLate = tap.filter((s) => s.terlambat).length;

    const g = median(grid) / median(gridPeer);
    const tp = median(tap.map((s) => s.ms)) / median(tapPeer);
    console.log(`grid of ${PRODUCTS}, data to frame: page ${fmt(median(grid))} ms, peer ${fmt(median(gridPeer))} ms (medians of ${GRID_RUNS}${late ? `; ${late} late` : ""}); ratio ${g.toFixed(2)} (target <= 1.5)`);
    console.log(`${TAPS} taps, event to frame: page ${fmt(median(tap.map((s) => s.ms)))} ms, peer ${fmt(median(tapPeer))} ms (medians${tapLate ? `; ${tapLate} late` : ""}); ratio ${tp.toFixed(2)} (target <= 1.5)`);
  });
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
