// Runs the program against the local test back end with a catalogue of 2,000 products, signs in,
// opens a session and measures in the page:
//   grid: from the moment the catalogue and stock replies reach the page (both held and released
//         together) until the 2,000 cards are in the document and laid out; floor: the markup of
//         that grid inserted as static HTML into the same web view and laid out.
//   tap:  one tap on a card that adds a new order line, until laid out, 100 times; floor: the
//         same number of plain DOM updates (the line's markup appended, the card's stock figure
//         and the three totals rewritten), each laid out.
import { randomUUID } from "node:crypto";
import type { TestBackend } from "../../tests/backend/src/server.ts";
import { tap, waitForText } from "../../tests/e2e/lib/helpers.ts";
import { sleep, until } from "../../tests/e2e/lib/processes.ts";
import { toCashier } from "../../tests/e2e/specs/cashier.spec.ts";
import { diJendela, median } from "../lib/window.ts";

const PRODUCTS = 2000;
const TAPS = 100;
const GRID_RUNS = 5;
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

/** Holds the two cashier reads until both have arrived, then hands them over together. */
async function holdCashierReads(browser: Browser): Promise<void> {
  await browser.execute((etalase: string, stok: string) => {
    const w = window as unknown as { __MARVOKI__: { invoke(c: string, a?: Record<string, unknown>): Promise<unknown> }; __bangku?: Record<string, unknown> };
    if (w.__bangku) return;
    const b: Record<string, unknown> = (w.__bangku = { t0: 0 });
    const asli = w.__MARVOKI__.invoke.bind(w.__MARVOKI__);
    let waiting: { value: unknown; resolve: (v: unknown) => void }[] = [];
    w.__MARVOKI__.invoke = (cmd, args) => {
      const alamat = args?.alamat;
      if (cmd !== "api" || (alamat !== etalase && alamat !== stok)) return asli(cmd, args);
      return asli(cmd, args).then((value) => new Promise((res) => {
        waiting.push({ value, resolve: res });
        if (waiting.length < 2) return;
        const now = waiting;
        waiting = [];
        b.t0 = performance.now();
        for (const x of now) x.resolve(x.value);
      }));
    };
  }, ETALASE, STOK);
}

/** Starts watching for the full grid; `__bangku.t1` is set once it is in the document and laid out. */
async function watchGrid(browser: Browser, n: number): Promise<void> {
  await browser.execute((count: number) => {
    const b = (window as unknown as { __bangku: Record<string, unknown> }).__bangku;
    b.t1 = 0;
    const obs = new MutationObserver(() => {
      const grid = document.querySelector("[data-grid-produk]");
      if (!grid || grid.children.length < count) return;
      void document.documentElement.offsetHeight;
      b.t1 = performance.now();
      b.html = grid.outerHTML;
      b.width = grid.getBoundingClientRect().width;
      obs.disconnect();
    });
    obs.observe(document.body, { childList: true, subtree: true });
  }, n);
}

const bangku = (browser: Browser, key: string) =>
  browser.execute((k: string) => (window as unknown as { __bangku: Record<string, unknown> }).__bangku[k], key);

/** Waits until every card's picture has settled, so that no late update lands in a measurement. */
async function quiet(browser: Browser): Promise<void> {
  await until(async () => (await browser.execute(() => document.querySelectorAll("[data-grid-produk] [data-memuat]").length)) === 0, 180_000, 500);
  await sleep(500);
}

async function showGridAgain(browser: Browser): Promise<number> {
  await (await browser.$("header > button:last-of-type")).click();
  await tap(browser, "Informasi");
  await browser.waitUntil(async () => !(await browser.$("[data-grid-produk]").isExisting()), { timeout: 15_000 });
  await sleep(300);
  await watchGrid(browser, PRODUCTS);
  await (await browser.$("header > button:first-of-type")).click();
  await browser.waitUntil(async () => ((await bangku(browser, "t1")) as number) > 0, { timeout: 60_000, interval: 50 });
  return ((await bangku(browser, "t1")) as number) - ((await bangku(browser, "t0")) as number);
}

async function floorGrid(browser: Browser): Promise<number> {
  return browser.execute(() => {
    const b = (window as unknown as { __bangku: Record<string, unknown> }).__bangku;
    const host = document.createElement("div");
    host.style.cssText = `position:absolute;left:0;top:0;width:${b.width as number}px`;
    document.body.appendChild(host);
    const t0 = performance.now();
    host.innerHTML = b.html as string;
    void document.documentElement.offsetHeight;
    const t = performance.now() - t0;
    host.remove();
    return t;
  });
}

/** Taps `n` cards that hold no options, one at a time; each tap's time until laid out. */
async function taps(browser: Browser, n: number): Promise<number[]> {
  return browser.execute((count: number) => {
    const cards = Array.from(document.querySelectorAll<HTMLElement>("[data-grid-produk] > [data-produk]"))
      .filter((c) => !(c.textContent ?? "").includes("Varian")).slice(0, count);
    const out: number[] = [];
    for (const c of cards) {
      const t0 = performance.now();
      c.click();
      void document.documentElement.offsetHeight;
      out.push(performance.now() - t0);
    }
    return out;
  }, n);
}

/** The same number of plain DOM updates: a line appended, a stock figure and three totals rewritten. */
async function floorTaps(browser: Browser, n: number): Promise<number[]> {
  return browser.execute((count: number) => {
    const row = document.querySelector("[data-baris]")!.outerHTML;
    const panel = document.createElement("div");
    panel.style.cssText = "position:fixed;right:0;bottom:0;width:20rem;height:300px;overflow:auto;background:white";
    const list = document.createElement("div");
    const totals = [0, 1, 2].map(() => panel.appendChild(document.createElement("p")));
    panel.prepend(list);
    document.body.appendChild(panel);
    const figures = Array.from(document.querySelectorAll<HTMLElement>("[data-grid-produk] [data-sisa]"));
    const out: number[] = [];
    for (let i = 0; i < count; i++) {
      const t0 = performance.now();
      list.insertAdjacentHTML("beforeend", row);
      const f = figures[i % figures.length]!;
      f.textContent = String(Number(f.textContent) - 1);
      for (const t of totals) t.textContent = `Rp${i}.000,00`;
      void document.documentElement.offsetHeight;
      out.push(performance.now() - t0);
    }
    panel.remove();
    return out;
  }, n);
}

async function main(): Promise<void> {
  await diJendela({ program: process.argv[2], siapkan: seedCatalogue }, async ({ t }) => {
    const { browser } = t;
    await browser.waitUntil(async () => (await browser.execute(() => !!document.getElementById("apl")?.firstChild)), { timeout: 30_000 });
    await holdCashierReads(browser);
    await toCashier(t);
    await waitForText(browser, "Detail Pesanan", 60_000);
    await browser.waitUntil(async () => (await browser.execute(() => document.querySelectorAll("[data-grid-produk] > *").length)) === PRODUCTS,
                            { timeout: 60_000, timeoutMsg: "the grid did not show every product" });
    await quiet(browser);

    const app: number[] = [];
    const floor: number[] = [];
    for (let i = 0; i < GRID_RUNS; i++) {
      app.push(await showGridAgain(browser));
      floor.push(await floorGrid(browser));
      await quiet(browser);
    }
    const tapApp = await taps(browser, TAPS);
    const tapFloor = await floorTaps(browser, TAPS);
    if (tapApp.length !== TAPS) throw new Error(`only ${tapApp.length} cards to tap`);
    const lines = await browser.execute(() => document.querySelectorAll("[data-baris]").length);
    if (lines !== TAPS) throw new Error(`${lines} order lines after ${TAPS} taps`);

    const g = median(app) / median(floor);
    const sum = (xs: number[]) => xs.reduce((a, b) => a + b, 0);
    const tp = sum(tapApp) / sum(tapFloor);
    console.log(`grid of ${PRODUCTS}: app ${median(app).toFixed(1)} ms, floor ${median(floor).toFixed(1)} ms (medians of ${GRID_RUNS}); ratio ${g.toFixed(2)} (target <= 2.0)`);
    console.log(`${TAPS} taps: app ${sum(tapApp).toFixed(1)} ms (median ${median(tapApp).toFixed(2)} ms), floor ${sum(tapFloor).toFixed(1)} ms (median ${median(tapFloor).toFixed(2)} ms); ratio ${tp.toFixed(2)} (target <= 3.0)`);
  });
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
