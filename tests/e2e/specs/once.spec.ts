// A press that sends goes out once, on the real window and with the keyboard: a dialog that is
// closing takes no more keys or clicks while it fades out. Enter and Space on "Bayar" record one
// sale; Enter in the opening cash opens one session; a click on "Lanjutkan" right after Escape
// closed the menu ends nothing.
import { assert, chooseInMenu, choosePlace, enterPin, openMenu, openAdminSession, readsLanded, signIn, tap, typeInto, waitForPath, waitForText } from "../lib/helpers.ts";
import { spec, type SpecContext } from "../lib/kasus.ts";
import { readStore } from "../lib/store-file.ts";
import { addToOrder, toCashier } from "./cashier.spec.ts";
import { once } from "../lib/page-script.ts";

type Browser = WebdriverIO.Browser;

const SALE = "/marvoki/utama/unggah-transaksi-produk";
const SESI_MULAI = "/modul/marvoki/unggah-sesi-mulai";
const SESI_SELESAI = "/modul/marvoki/unggah-sesi-selesai";

const focused = (browser: Browser) => browser.execute(() => (document.activeElement?.textContent ?? "").trim());

/** Moves the focus with Tab, as a keyboard user does, until the button `text` has it. */
async function tabTo(browser: Browser, text: string): Promise<void> {
  for (let i = 0; i < 40 && (await focused(browser)) !== text; i++) await browser.keys(["Tab"]);
  assert.equal(await focused(browser), text, `Tab never reached "${text}"`);
}

/** How long a closed dialog stays on the page, fading out. */
const FADE_MS = 300;

/** Presses `keys` one after another as fast as the driver goes (one action each: the driver
 *  drops a key that repeats the one before it within one action); gives the ms from the end of
 *  the first press to the end of the second, which must fall inside the fade to test it. */
async function pressAll(browser: Browser, keys: string[]): Promise<number> {
  const ends: number[] = [];
  for (const k of keys) {
    await browser.keys([k]);
    ends.push(Date.now());
  }
  return ends.length > 1 ? ends[1]! - ends[0]! : 0;
}

/** Notes, in the page, whether a closed dialog was still fading out at each key press. */
async function notePresses(browser: Browser): Promise<void> {
  await browser.execute(once(() => {
    const w = window as unknown as { __tekanan: boolean[] };
    w.__tekanan = [];
    window.addEventListener("keydown", () => w.__tekanan.push(document.querySelector("#jendela [data-lapisan][inert]") !== null), true);
  }));
}
const presses = (browser: Browser) => browser.execute(() => (window as unknown as { __tekanan: boolean[] }).__tekanan);

export default [
  // With a quick back end the presses after the first come once the sale has been answered,
  // while the dialog still fades; with a slow one they come while the sale is being sent.
  ...([
    ["after the sale was answered", 0],
    ["while the sale is sent", 1_500],
  ] as const).map(([when, delay]) =>
    spec(`Enter and Space on "Bayar" while the cash dialog fades record one sale (${when})`, async (t) => {
      const { browser, backend } = t;
      await toCashier(t);
      if (delay) backend.addFault({ match: SALE, kind: "delay", ms: delay });
      await addToOrder(browser);
      await tap(browser, "Tunai");
      await waitForText(browser, "Pembayaran Tunai");
      await tap(browser, "Rp20.000");
      await tabTo(browser, "Bayar");
      await notePresses(browser);
      await browser.keys(["Enter"]);
      if (!delay) {
        await browser.waitUntil(async () => backend.requests(SALE).some((r) => "status" in r),
                                { timeout: 5_000, interval: 5, timeoutMsg: "the sale was not answered" });
      }
      await pressAll(browser, ["Space", "Enter", "Space", "Enter"]);
      t.log(`presses that met the fading dialog: ${JSON.stringify(await presses(browser))}`);
      await waitForText(browser, "Transaksi berhasil", 20_000);
      await tap(browser, "Selesai");
      await browser.waitUntil(async () => (await browser.$$("[data-baris]").length) === 0,
                              { timeout: 15_000, timeoutMsg: "the order was not emptied" });
      assert.equal(backend.requests(SALE).length, 1, "sales sent");
      assert.equal(backend.store.penjualan.length, 1, "sales recorded");
    }, { timeoutMs: 150_000 })),

  spec("Enter pressed again in the opening cash while its dialog fades opens one session", async (t) => {
    const { browser, backend } = t;
    await signIn(t);
    await choosePlace(t, 20_000);
    await readsLanded(browser);
    await tap(browser, "Masuk sebagai admin");
    await waitForPath(browser, "/masuk-admin");
    await typeInto(browser, "Nama pengguna*", "admin");
    await tap(browser, "Masuk");
    await enterPin(browser, "123456");
    await waitForText(browser, "Masukkan jumlah uang tunai");
    await browser.waitUntil(async () => (await browser.execute(() => document.activeElement?.getAttribute("aria-label"))) === "Jumlah uang tunai",
                            { timeout: 10_000, interval: 100, timeoutMsg: "the cash field never took the focus" });
    // The Enter presses below go to the field, which keeps the focus.
    await typeInto(browser, "Jumlah uang tunai", "50");
    const second = await pressAll(browser, ["Enter", "Enter", "Enter", "Enter"]);
    assert.ok(second < FADE_MS, `the second Enter came ${second} ms after the first, after the fade`);
    await waitForPath(browser, "/utama", 20_000);
    await waitForText(browser, "Detail Pesanan", 20_000);
    assert.equal(backend.requests(SESI_MULAI).length, 1, "session starts sent");
    assert.equal(backend.store.sesi.size, 1, "sessions opened");
    assert.equal(backend.requests(SESI_MULAI)[0]!.json && (backend.requests(SESI_MULAI)[0]!.json as { "uang-tunai": number })["uang-tunai"], 50);
  }, { timeoutMs: 120_000 }),

  spec("a click on Lanjutkan right after Escape closed the menu ends nothing", async (t: SpecContext) => {
    const { browser, backend, home } = t;
    await signIn(t);
    await openAdminSession(t);
    await chooseInMenu(browser, "Keluar", "Akhiri Sesi");
    await waitForText(browser, "Masukkan jumlah uang tunai");
    const lanjutkan = await browser.$('//form[.//*[normalize-space(.)="Masukkan jumlah uang tunai"]]//button[normalize-space(.)="Lanjutkan"]');
    await lanjutkan.waitForClickable({ timeout: 10_000 });
    const { x, y, width, height } = await browser.getElementRect(await lanjutkan.elementId);
    // The page notes when Escape went up and when the button was pressed.
    await browser.execute(once(() => {
      const w = window as unknown as { __tekan: Record<string, number> };
      w.__tekan = {};
      window.addEventListener("keyup", (e) => { if (e.key === "Escape") w.__tekan.escape ??= performance.now(); }, true);
      window.addEventListener("mousedown", () => { w.__tekan.klik ??= performance.now(); }, true);
    }));
    // Escape, and the pointer on where "Lanjutkan" was, pressed at once, as a hurried hand would.
    await browser.actions([
      browser.action("key").down("\uE00C").up("\uE00C"),
      browser.action("pointer").move({ duration: 0, x: Math.round(x + width / 2), y: Math.round(y + height / 2) }).down().up(),
    ]);
    const pressed = await browser.execute(() => (window as unknown as { __tekan: Record<string, number> }).__tekan);
    const after = (pressed.klik ?? Infinity) - (pressed.escape ?? -Infinity);
    assert.ok(after >= 0 && after < FADE_MS, `the click came ${after} ms after Escape, not inside the fade`);
    await browser.waitUntil(async () => !(await browser.$("#jendela [data-lapisan]").isExisting()),
                            { timeout: 5_000, timeoutMsg: "the cash dialog stayed on the page" });
    // The page still works: the menu opens again and the session is still there to end.
    await openMenu(browser);
    await waitForText(browser, "Keluar");
    assert.equal(await browser.execute(() => location.pathname), "/utama");
    assert.equal(backend.requests(SESI_SELESAI).length, 0, "session ends sent");
    assert.ok(readStore(home).NiSesi, "the stored session is kept");
  }, { timeoutMs: 120_000 }),
];
