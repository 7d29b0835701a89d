// The main screen on the real window: the connectivity icon fed by the page's own probe; header,
// title, side menu and the kept position, the place form and back; and the two ways out (session
// end and log out) with the counted cash reported to the back end.
import { assert, chooseInMenu, enterCash, openAdminSession, openMenu, signIn, tap, tapInMenu, waitForPath, waitForText } from "../lib/helpers.ts";
import { spec, type SpecContext } from "../lib/kasus.ts";
import { readStore } from "../lib/store-file.ts";

type Browser = WebdriverIO.Browser;

const SESI_SELESAI = "/modul/marvoki/unggah-sesi-selesai";

const title = (browser: Browser) => browser.execute(() => document.querySelector("[data-judul]")?.textContent ?? null);
const link = (browser: Browser) =>
  browser.execute(() => document.querySelector("[data-koneksi]")?.getAttribute("data-koneksi") ?? null);

async function waitFor(browser: Browser, what: string, check: () => Promise<boolean>, ms = 15_000): Promise<void> {
  await browser.waitUntil(check, { timeout: ms, interval: 200, timeoutMsg: `${what} within ${ms} ms` });
}

async function toMainScreen(t: SpecContext): Promise<void> {
  await waitForPath(t.browser, "/panduan", 20_000);
  await tap(t.browser, "Lewati");
  await signIn(t);
  await openAdminSession(t);
  await waitFor(t.browser, "the header", async () => (await title(t.browser)) === "Kasir", 20_000);
}

export default [
  spec("the page's own probe of the base address drives the connectivity icon", async (t) => {
    const { browser, backend } = t;
    await toMainScreen(t);
    await waitFor(browser, "the icon did not turn green", async () => (await link(browser)) === "tersambung");
    assert.ok(backend.requests("/").some((r) => r.method === "GET" && r.status === 200));
    // A refused probe turns it red within one interval; a 500 leaves it as it is.
    backend.addFault({ match: "/", kind: "drop" });
    await waitFor(browser, "the icon did not turn red", async () => (await link(browser)) === "terputus", 12_000);
    backend.clearFaults();
    await waitFor(browser, "the icon did not turn green again", async () => (await link(browser)) === "tersambung", 12_000);
    backend.addFault({ match: "/", kind: "500" });
    const probes = backend.requests("/").length;
    await waitFor(browser, "no probe", async () => backend.requests("/").length > probes + 1, 20_000);
    assert.equal(await link(browser), "tersambung");
  }, { timeoutMs: 120_000 }),

  spec("the header, the menu, the kept position, the place form and the end of the session", async (t) => {
    const { browser, backend, home } = t;
    await toMainScreen(t);
    const place = backend.store.tempatSeed();

    assert.deepEqual(
      await browser.execute(() => [...document.querySelectorAll("[data-pengguna] span")].map((s) => s.textContent)),
      ["Admin"],
    );
    // The text logo is light artwork, shown as it is on the dark blue button.
    assert.equal(await browser.execute(() => getComputedStyle(document.querySelector('header img[alt="teks-logo-marvoki"]')!).filter), "none");

    // The menu carries the place's name; a choice changes the title and is kept.
    await openMenu(browser);
    await waitForText(browser, place.nama);
    await tapInMenu(browser, "Produk", "Varian");
    await waitFor(browser, "the title Varian", async () => (await title(browser)) === "Varian");
    // A management view is a script file of its own, served by the host when it is first shown;
    // one that could not be loaded would show the error view in its place.
    const chunk = await browser.executeAsync((done: (r: string) => void) => {
      const file = "/assets/TampilanVarian.js";
      import(file).then(
        (m: Record<string, unknown>) => done(typeof m.TampilanVarian),
        (e: unknown) => done(String(e)),
      );
    });
    assert.equal(chunk, "function");
    assert.equal(await browser.execute(() => document.body.textContent?.includes("Galat di") ?? true), false);
    await waitFor(browser, "the stored position", async () => readStore(home).PosisiNavigasi === "Produk|Varian");

    // The place form opens as a new entry with the place's id; going back opens Kasir.
    await chooseInMenu(browser, "Pengaturan", "Tempat Usaha");
    await waitForPath(browser, "/manajemen/tempat-usaha/edit");
    assert.equal(await browser.execute(() => location.search), `?ni=${place.ni}`);
    await browser.back();
    await waitForPath(browser, "/utama");
    await waitFor(browser, "the title Kasir", async () => (await title(browser)) === "Kasir");

    // Ending the session reports the counted cash with the stored ids, then asks for the next user.
    const before = Math.floor(Date.now() / 1000);
    const sessions = [...backend.store.sesi.values()];
    assert.equal(sessions.length, 1);
    await chooseInMenu(browser, "Keluar", "Akhiri Sesi");
    await enterCash(browser, 75000);
    await waitForPath(browser, "/pemilihan-pengguna");
    const sent = (await backend.waitForRequest(SESI_SELESAI, 10_000)).json as Record<string, unknown>;
    assert.deepEqual(Object.keys(sent), ["catatan", "ni", "ni-tempat-usaha", "selesai", "uang-tunai"]);
    assert.equal(sent.ni, sessions[0]!.ni);
    assert.equal(sent["ni-tempat-usaha"], place.ni);
    assert.equal(sent["uang-tunai"], 75000);
    assert.equal(sent.catatan, null);
    assert.ok(Number(sent.selesai) >= before && Number(sent.selesai) <= Math.floor(Date.now() / 1000) + 1);
    assert.equal(backend.requests(SESI_SELESAI).at(-1)?.status, 204);
    assert.equal(sessions[0]!["uang-tunai-akhir"], 75000);
    await waitFor(browser, "the session keys deleted", async () => {
      const kept = readStore(home);
      return ["NiPengguna", "TipePengguna", "PosisiNavigasi", "NiSesi"].every((k) => kept[k] === undefined);
    });
    const kept = readStore(home);
    assert.equal(kept.NiTempatUsaha, place.ni);
    assert.equal(kept.Ni, backend.store.akunSeed().ni);
  }, { timeoutMs: 150_000 }),

  spec("logging out reports an empty count as 0 and shows the login", async (t) => {
    const { browser, backend, home } = t;
    await toMainScreen(t);
    const session = [...backend.store.sesi.values()][0]!;
    await chooseInMenu(browser, "Keluar", "Keluarkan Akun");
    await enterCash(browser, "");
    await waitForPath(browser, "/masuk");
    const sent = (await backend.waitForRequest(SESI_SELESAI, 10_000)).json as Record<string, unknown>;
    assert.equal(sent.ni, session.ni);
    assert.equal(sent["ni-tempat-usaha"], backend.store.tempatSeed().ni);
    assert.equal(sent["uang-tunai"], 0);
    await waitFor(browser, "the account keys deleted", async () => {
      const kept = readStore(home);
      return ["Ni", "NiTempatUsaha", "NiPengguna", "TipePengguna", "NiSesi"].every((k) => kept[k] === undefined);
    });
    assert.notEqual(readStore(home).NiPerangkat, undefined);
  }, { timeoutMs: 120_000 }),
];
