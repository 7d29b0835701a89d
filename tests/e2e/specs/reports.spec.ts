// The summary view on the real window: two sales rung up at the cashier set against a sale of
// yesterday, the latest sales on top of the history; the report for today saved through the save
// dialog (answered by the end-to-end build) outside the file plugin's own folders, byte for
// byte what the back end sent, small and large; a range without sales; and a path that cannot be
// written.
import { createHash } from "node:crypto";
import { existsSync, mkdirSync, readFileSync, rmSync } from "node:fs";
import { join } from "node:path";
import { stableId } from "../../backend/src/ids.ts";
import type { TestBackend } from "../../backend/src/server.ts";
import { assert, choosePosition, payOneInCash, pick, tap, toCashierView, waitForText } from "../lib/helpers.ts";
import { spec } from "../lib/kasus.ts";

type Browser = WebdriverIO.Browser;

const LAPORAN = "/marvoki/utama/unduh-laporan";
const ROTI_BAKAR = stableId("produk:Roti Bakar");

/** Where the save dialog answers, below the test's home and outside every folder of the file scope. */
const pilihan = (home: string) => join(home, "arsip", "pilihan.zip");
/** A folder: the answer of the save dialog that cannot be written as a file. */
const folder = (home: string) => join(home, "arsip", "folder.zip");

const texts = (browser: Browser, css: string) =>
  browser.execute((c: string) => Array.from(document.querySelectorAll(c)).map((e) => (e.textContent ?? "").trim()), css);

const toast = (browser: Browser) =>
  browser.execute(() => {
    const el = document.querySelector<HTMLElement>("#notifikasi [role=status]");
    return el ? { teks: el.textContent ?? "", merah: el.classList.contains("bg-red-400") } : null;
  });

const waitForToast = (browser: Browser, teks: string) => waitForToastThat(browser, (x) => x === teks, `"${teks}"`);

/** A sale of one Roti Bakar at `waktu`, recorded by the back end directly. */
function recordSale(backend: TestBackend, waktu: number, nomor: number, rupiah: number): void {
  backend.store.penjualan.push({
    ni: `jual-${nomor}`, nomor, "ni-tempat-usaha": backend.store.tempatSeed().ni, "ni-sesi": "sesi-uji", waktu,
    "tipe-pesanan": null, "nama-pemesan": "Rina", metode: { tipe: "tunai", bank: "tunai" },
    diterima: rupiah, kembalian: 0, subtotal: rupiah, diskon: 0, total: rupiah,
    baris: [{ ni: ROTI_BAKAR, nama: "Roti Bakar", varian: [], satuan: { Jumlah: "Porsi" }, jumlah: 1, harga: rupiah, modal: 0 }],
  });
}

/** Noon of yesterday, in the machine's time zone (the summary's days). */
function yesterdayNoon(): number {
  const now = new Date();
  return new Date(now.getFullYear(), now.getMonth(), now.getDate() - 1, 12).getTime();
}

/** Waits for a toast whose text passes `check`. */
async function waitForToastThat(browser: Browser, check: (teks: string) => boolean, what: string) {
  let last: { teks: string; merah: boolean } | null = null;
  await browser.waitUntil(async () => { last = await toast(browser); return !!last && check(last.teks); },
                          { timeout: 20_000, interval: 100, timeoutMsg: `no toast ${what}` });
  return last!;
}

/** One Roti Bakar (Rp15.000) paid with Rp20.000 at the cashier. */
async function sellRoti(browser: Browser): Promise<void> {
  await payOneInCash(browser, ROTI_BAKAR);
  await waitForText(browser, "Kembalian");
  await tap(browser, "Selesai");
  await browser.waitUntil(async () => (await texts(browser, "[data-baris]")).length === 0, { timeout: 10_000, timeoutMsg: "order emptied" });
}

async function openSummary(browser: Browser): Promise<void> {
  await choosePosition(browser, "Transaksi", "Ringkasan");
  await waitForText(browser, "Halo, Admin!", 20_000);
}

/** Presses "Unduh Laporan" from the keyboard: focus on the button, then Enter. */
async function pressDownload(browser: Browser): Promise<void> {
  const b = await browser.$('//button[normalize-space(.)="Unduh Laporan"]');
  await b.waitForClickable({ timeout: 15_000 });
  await browser.execute((el: HTMLElement) => el.focus(), b as unknown as HTMLElement);
  await browser.keys("Enter");
}

/** Once the last toast is gone, downloads the report again: the green toast, and the file at the
 *  dialog's answer is the archive of `size` bytes that was sent, byte for byte. */
async function downloadWhole(browser: Browser, backend: TestBackend, home: string, size: number): Promise<void> {
  await browser.waitUntil(async () => (await toast(browser)) === null, { timeout: 20_000, interval: 100, timeoutMsg: "the last toast stayed" });
  await pressDownload(browser);
  await waitForToast(browser, "Pengunduhan laporan berhasil");
  const file = readFileSync(pilihan(home));
  assert.equal(file.length, size);
  assert.equal(createHash("sha256").update(file).digest("hex"), backend.requests(LAPORAN).at(-1)!.rawSha256);
}

export default [
  spec("two sales against yesterday, the history, and today's report saved byte for byte through the save dialog", async (t) => {
    const { browser, backend, home } = t;
    recordSale(backend, yesterdayNoon(), 7, 20_000);
    await toCashierView(t);
    await sellRoti(browser);
    await sellRoti(browser);
    await openSummary(browser);

    // Today Rp30.000 against yesterday's Rp20.000: 150 %.
    await browser.waitUntil(async () => (await texts(browser, "[data-perbandingan]")).length > 0, { timeout: 15_000, timeoutMsg: "no comparison" });
    const gross = await browser.execute(() => {
      const card = Array.from(document.querySelectorAll("[data-bagian=penjualan] .kartu-non-aktif"))
        .find((c) => c.firstElementChild?.textContent === "Penjualan Kotor");
      return card?.textContent ?? "";
    });
    assert.equal(gross, "Penjualan KotorRp30.000,00+Rp10.000 (150.00 %)");
    assert.ok((await browser.execute(() => document.body.innerText)).includes("Jumlah Transaksi\n2"));

    // The two sales on top of the history, newest first, then yesterday's.
    await browser.waitUntil(async () => (await texts(browser, "[data-riwayat]")).length === 3, { timeout: 15_000, timeoutMsg: "history" });
    const heads = await browser.execute(() =>
      Array.from(document.querySelectorAll("[data-riwayat]")).map((c) => c.querySelector("span.font-bold")?.textContent));
    assert.deepEqual(heads, ["#2", "#1", "#7"]);

    // Today's report, pressed from the keyboard: the file at the dialog's answer is what was sent.
    const today = new Date().toISOString().slice(0, 10);
    await pressDownload(browser);
    const done = await waitForToast(browser, "Pengunduhan laporan berhasil");
    assert.equal(done.merah, false);
    const asked = backend.requests(LAPORAN);
    assert.equal(asked.length, 1);
    assert.deepStrictEqual(asked[0]!.json, { "ni-tempat-usaha": backend.store.tempatSeed().ni, dari: today, sampai: today });
    const file = readFileSync(pilihan(home));
    assert.equal(file.subarray(0, 4).toString("latin1"), "PK\u0003\u0004");
    assert.equal(createHash("sha256").update(file).digest("hex"), asked[0]!.rawSha256);

    // An archive of 9 MiB, written in parts, replaces the first one byte for byte.
    backend.store.ukuranLaporan = 9 << 20;
    await downloadWhole(browser, backend, home, 9 << 20);
    backend.store.ukuranLaporan = 0;

    // A range without sales: the red toast and no dialog (the file is not written again).
    rmSync(pilihan(home));
    await pick(browser, "Dari tanggal", "2020-01-01");
    await pick(browser, "Sampai tanggal", "2020-01-31");
    await pressDownload(browser);
    const none = await waitForToast(browser, "Belum ada transaksi di rentang yang ditentukan");
    assert.equal(none.merah, true);
    assert.equal(backend.requests(LAPORAN).at(-1)?.status, 204);
    assert.deepStrictEqual(backend.requests(LAPORAN).at(-1)?.json, { "ni-tempat-usaha": backend.store.tempatSeed().ni, dari: "2020-01-01", sampai: "2020-01-31" });
    assert.equal(existsSync(pilihan(home)), false);
  }, {
    timeoutMs: 150_000,
    prepare: ({ home }) => mkdirSync(join(home, "arsip")),
    env: (home) => ({ MARVOKI_TEST_SAVE_PATH: pilihan(home) }),
  }),

  spec("an archive cut off halfway gives the red server toast, writes nothing, and the next download is whole", async (t) => {
    const { browser, backend, home } = t;
    recordSale(backend, Date.now(), 1, 15_000);
    backend.store.ukuranLaporan = 4 << 20;
    await toCashierView(t);
    await openSummary(browser);
    backend.addFault({ match: LAPORAN, kind: "cut", times: 1 });
    await pressDownload(browser);
    const cut = await waitForToastThat(browser, (x) => x !== "", "after the cut");
    assert.deepEqual(cut, { teks: "Kesalahan server, silakan coba beberapa saat lagi", merah: true });
    assert.equal(existsSync(pilihan(home)), false);
    await downloadWhole(browser, backend, home, 4 << 20);
  }, {
    timeoutMs: 120_000,
    prepare: ({ home }) => mkdirSync(join(home, "arsip")),
    env: (home) => ({ MARVOKI_TEST_SAVE_PATH: pilihan(home) }),
  }),

  spec("a path that cannot be written gives the red toast with the file plugin's reason", async (t) => {
    const { browser, backend } = t;
    recordSale(backend, Date.now(), 1, 15_000);
    await toCashierView(t);
    await openSummary(browser);
    await pressDownload(browser);
    const shown = await waitForToastThat(browser, (x) => x.startsWith("Laporan gagal disimpan: "), "of the failed save");
    // The file plugin's reason: the chosen path is a folder.
    assert.match(shown.teks, /^Laporan gagal disimpan: cannot open `[^`]*\/folder\.zip`: Is a directory$/);
    assert.equal(shown.merah, true);
    assert.equal(backend.requests(LAPORAN).at(-1)?.status, 200);
    // No green toast follows.
    await browser.pause(1_000);
    assert.notEqual((await toast(browser))?.teks, "Pengunduhan laporan berhasil");
  }, {
    timeoutMs: 120_000,
    prepare: ({ home }) => void mkdirSync(folder(home), { recursive: true }),
    env: (home) => ({ MARVOKI_TEST_SAVE_PATH: folder(home) }),
  }),
];
