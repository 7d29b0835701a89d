// Steps that many specs share: calling the host from the page, waiting for text, signing in,
// opening a session, and reading what reached the back end or a printer.
import assert from "node:assert/strict";
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { makePng } from "../../backend/src/png.ts";
import type { ReceivedRequest } from "../../backend/src/server.ts";
import { SEED } from "../../backend/src/store.ts";
import type { SpecContext } from "./kasus.ts";

type Browser = WebdriverIO.Browser;

// Results of page scripts never carry a key named `error`: webdriverio takes such a value for a
// WebDriver error and throws it.
type Outcome = { ok: boolean; value?: unknown; reason?: string };

/** Calls a host command through the page's bridge; gives {ok, value} or {ok: false, reason}. */
export async function invoke(browser: Browser, cmd: string, args: Record<string, unknown> = {}): Promise<Outcome> {
  return browser.executeAsync(
    (c: string, a: Record<string, unknown>, done: (r: Outcome) => void) => {
      const m = (window as unknown as { __MARVOKI__?: { invoke(c: string, a: object): Promise<unknown> } }).__MARVOKI__;
      if (!m) return done({ ok: false, reason: "no __MARVOKI__ in the page" });
      m.invoke(c, a).then((value) => done({ ok: true, value }), (e: unknown) => done({ ok: false, reason: String((e as Error)?.message ?? e) }));
    },
    cmd,
    args,
  );
}

/** Runs a script in the page and waits for its promise. */
export async function inPage<T>(browser: Browser, body: string, ...args: unknown[]): Promise<T> {
  const r = await browser.executeAsync(
    (src: string, a: unknown[], done: (r: Outcome) => void) => {
      // eslint-disable-next-line @typescript-eslint/no-implied-eval
      const f = new Function("...args", `return (async () => { ${src} })();`) as (...x: unknown[]) => Promise<unknown>;
      f(...a).then((value) => done({ ok: true, value }), (e: unknown) => done({ ok: false, reason: String((e as Error)?.message ?? e) }));
    },
    body,
    args,
  );
  if (!r.ok) throw new Error(`in page: ${r.reason}`);
  return r.value as T;
}

/** Keeps the page's console messages in `window.__marvokiConsole` (read on failure). */
export async function captureConsole(browser: Browser): Promise<void> {
  await browser.execute(() => {
    const w = window as unknown as { __marvokiConsole?: string[] };
    if (w.__marvokiConsole) return;
    const lines: string[] = (w.__marvokiConsole = []);
    for (const level of ["log", "info", "warn", "error", "debug"] as const) {
      const orig = console[level].bind(console);
      console[level] = (...a: unknown[]) => {
        lines.push(`[${level}] ${a.map((x) => (typeof x === "string" ? x : JSON.stringify(x))).join(" ")}`);
        orig(...a);
      };
    }
    window.addEventListener("error", (e) => lines.push(`[uncaught] ${e.message} ${e.filename}:${e.lineno}`));
    window.addEventListener("unhandledrejection", (e) => lines.push(`[unhandled] ${String(e.reason)}`));
  });
}

export async function pageConsole(browser: Browser): Promise<string[]> {
  return browser.execute(() => (window as unknown as { __marvokiConsole?: string[] }).__marvokiConsole ?? []);
}

/** Waits until the page shows `text` (anywhere in the body's text). */
export async function waitForText(browser: Browser, text: string, ms = 15_000): Promise<void> {
  await browser.waitUntil(async () => (await browser.execute(() => document.body?.innerText ?? "")).includes(text),
                          { timeout: ms, interval: 200, timeoutMsg: `the page did not show "${text}" within ${ms} ms` });
}

/** Waits until the dialog showing `text` has finished its in animation: the newest dialog is
 *  fully opaque in its place and takes input, as a person sees it before typing into it. */
export async function dialogSettled(browser: Browser, text: string, ms = 15_000): Promise<void> {
  await waitForText(browser, text, ms);
  await browser.waitUntil(async () => browser.execute((t: string) => {
    const layers = Array.from(document.querySelectorAll("#jendela [data-lapisan]:not([inert])"));
    const frame = layers.at(-1)?.firstElementChild;
    if (!frame || !(frame.textContent ?? "").includes(t)) return false;
    const style = getComputedStyle(frame);
    return style.opacity === "1" && (style.transform === "none" || new DOMMatrix(style.transform).f === 0);
  }, text), { timeout: ms, interval: 50, timeoutMsg: `the dialog "${text}" did not settle within ${ms} ms` });
}

export async function waitForPath(browser: Browser, path: string, ms = 15_000): Promise<void> {
  await browser.waitUntil(async () => (await browser.execute(() => location.pathname)) === path,
                          { timeout: ms, interval: 200, timeoutMsg: `the page did not reach ${path} within ${ms} ms` });
}

/** The form control that a label (by its whole text) names outside closing layers: through
 *  `for`, by wrapping it, or as the next control after it; else the control with that placeholder. */
export async function field(browser: Browser, label: string, ms = 15_000) {
  // Compared without blanks: a required field's label renders its star as " *". A layer that is
  // closing is inert and still on the page for its fade: its fields are not the ones to fill.
  const xLabel = `//label[not(ancestor::*[@inert])][translate(normalize-space(.), " ", "")="${label.replace(/\s/g, "")}"]`;
  const css = `input[placeholder="${label}"], textarea[placeholder="${label}"]`;
  const find = async () => {
    const l = await browser.$(xLabel);
    if (await l.isExisting()) {
      const id = await l.getAttribute("for");
      if (id) return browser.$(`//*[@id="${id}"][not(ancestor::*[@inert])]`);
      const inner = await l.$(".//input | .//textarea | .//select");
      if (await inner.isExisting()) return inner;
      return browser.$(`${xLabel}/following::*[self::input or self::textarea or self::select][1]`);
    }
    const p = await browser.$(css);
    return (await p.isExisting()) ? p : undefined;
  };
  let found: Awaited<ReturnType<typeof find>>;
  // A view that renders again while it is looked at leaves a stale label: look again.
  await browser.waitUntil(async () => (found = await find().catch(() => undefined)) !== undefined,
                          { timeout: ms, interval: 200, timeoutMsg: `no field "${label}" within ${ms} ms` });
  return found!;
}

/** Types `text` into the field that `label` names (see `field`), replacing what it held. */
export async function typeInto(browser: Browser, label: string, text: string): Promise<void> {
  await (await field(browser, label)).setValue(text);
}

/** The select whose first (empty) option reads `label`, once it offers `option`. */
export async function choose(browser: Browser, label: string, option: string): Promise<void> {
  const select = await browser.$(`//select[option[1][normalize-space(.)="${label}"]]`);
  await select.waitForExist({ timeout: 15_000, timeoutMsg: `no select "${label}"` });
  await browser.waitUntil(async () => (await select.$(`option=${option}`).isExisting()),
                          { timeout: 15_000, interval: 200, timeoutMsg: `"${label}" never offered "${option}"` });
  await select.selectByVisibleText(option);
}

/** Sets a date or time field (the driver cannot type into WebKit's date and time editors) as a
 *  person's pick would: the value, then the input event the page listens to. */
export async function pick(browser: Browser, label: string, value: string): Promise<void> {
  const input = await field(browser, label);
  await browser.execute((el: HTMLInputElement, v: string) => {
    el.value = v;
    el.dispatchEvent(new Event("input", { bubbles: true }));
  }, input as unknown as HTMLInputElement, value);
  await browser.waitUntil(async () => (await input.getValue()) === value,
                          { timeout: 5_000, interval: 100, timeoutMsg: `"${label}" never showed ${value}` });
}

/** Chooses a new `size` x `size` PNG named `name` in the picture picker, and waits for its preview. */
export async function pickPicture(browser: Browser, home: string, name: string, size: number,
                                  rgb: [number, number, number]): Promise<void> {
  const picture = join(home, name);
  writeFileSync(picture, makePng(size, rgb));
  await (await browser.$("input[type=file]")).addValue(picture);
  await (await browser.$(`img[alt="${name}"]`)).waitForExist({ timeout: 15_000 });
}

/** A button or link whose whole text reads `text`. */
export async function button(browser: Browser, text: string) {
  return browser.$(`//*[self::button or self::a or @role="button"][normalize-space(.)="${text}"]`);
}

export async function click(browser: Browser, text: string): Promise<void> {
  const b = await button(browser, text);
  await b.waitForClickable({ timeout: 15_000 });
  await b.click();
}

/** Clicks the button `text` inside the smallest block that also holds `inside` (an XPath). */
async function clickWithin(browser: Browser, inside: string, text: string): Promise<void> {
  const b = await browser.$(`${inside}/ancestor::*[.//button[normalize-space(.)="${text}"]][1]//button[normalize-space(.)="${text}"]`);
  await b.waitForClickable({ timeout: 15_000 });
  await b.click();
}

const PIN_BOX = '//input[@aria-label="PIN 1"]';

/** Whether the PIN dialog is still the dialog in front: its first box is there and is what
 *  the pointer would hit. A closed dialog can linger in the page while it fades out. */
async function pinDialogInFront(browser: Browser): Promise<boolean> {
  return browser.execute(() => {
    const box = document.querySelector<HTMLInputElement>('input[aria-label="PIN 1"]');
    if (!box) return false;
    const r = box.getBoundingClientRect();
    return document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2) === box;
  });
}

/** Types the PIN into the six-box PIN dialog and confirms it. A sixth digit confirms by itself;
 *  when the dialog is still in front a moment later (a shorter PIN), "Lanjutkan" is pressed. */
export async function enterPin(browser: Browser, pin: string): Promise<void> {
  await waitForText(browser, "Masukkan PIN keamanan");
  await (await browser.$(PIN_BOX)).waitForExist({ timeout: 10_000 });
  // One box at a time: typed in one go, digits outrun the page's move to the next box.
  const digits = pin.slice(0, 6).split("");
  for (let i = 0; i < digits.length; i++) {
    await (await browser.$(`//input[@aria-label="PIN ${i + 1}"]`)).click();
    await browser.keys(digits[i]);
  }
  const gone = (ms: number) =>
    browser.waitUntil(async () => !(await pinDialogInFront(browser)), { timeout: ms, interval: 150 }).then(() => true, () => false);
  if (pin.length < 6 || !(await gone(1_500))) {
    await browser.execute((x: string) => {
      const b = document.evaluate(x, document, null, XPathResult.FIRST_ORDERED_NODE_TYPE, null).singleNodeValue as HTMLElement | null;
      b?.click();
    }, `${PIN_BOX}/ancestor::*[.//button[normalize-space(.)="Lanjutkan"]][1]//button[normalize-space(.)="Lanjutkan"]`);
  }
  if (!(await gone(10_000))) throw new Error("the PIN dialog stayed open");
}

const CASH_TITLE = '//*[normalize-space(.)="Masukkan jumlah uang tunai"]';

/** Types the amount into the cash-count dialog and confirms it. */
export async function enterCash(browser: Browser, amount: number): Promise<void> {
  await browser.$(CASH_TITLE).waitForExist({ timeout: 15_000 });
  const input = await browser.$(`${CASH_TITLE}/ancestor::*[.//input][1]//input`);
  await input.waitForExist({ timeout: 5_000 });
  await input.setValue(String(amount));
  await clickWithin(browser, CASH_TITLE, "Lanjutkan");
}

/** Logs in with the seeded account, from the start page, the guide or the login page; with
 *  `remember`, "Ingat saya" is ticked first. */
export async function signIn(t: SpecContext, who = SEED.akun.nama, password = SEED.akun.sandi,
                             { remember = false } = {}): Promise<void> {
  const { browser } = t;
  const path = () => browser.execute(() => location.pathname);
  await browser.waitUntil(async () => ["/panduan", "/masuk"].includes(await path()),
                          { timeout: 20_000, interval: 200, timeoutMsg: "neither the guide nor the login page showed" });
  if ((await path()) === "/panduan") await click(browser, "Lewati");
  await waitForPath(browser, "/masuk");
  await (await field(browser, "Nama pengguna/Alamat surel")).setValue(who);
  await (await field(browser, "Kata sandi")).setValue(password);
  if (remember) await (await browser.$("#ingat-saya")).click();
  await click(browser, "Masuk");
}

/** On the place chooser, taps the seeded place once its card has stopped moving. */
export async function choosePlace(t: SpecContext, ms = 15_000): Promise<void> {
  const { browser } = t;
  const place = t.backend.store.tempatSeed().nama;
  await waitForPath(browser, "/pemilihan-tempat-usaha", ms);
  await clickStill(browser, await browser.$(`//button[.//*[normalize-space(.)="${place}"]] | //button[normalize-space(.)="${place}"]`));
  await waitForPath(browser, "/pemilihan-pengguna");
}

/** From the place chooser on: picks the seeded place and opens an admin session with `cash`. */
export async function openAdminSession(t: SpecContext, cash = 100_000): Promise<void> {
  const { browser } = t;
  await choosePlace(t);
  await click(browser, "Masuk sebagai admin");
  await waitForPath(browser, "/masuk-admin");
  await (await field(browser, "Nama pengguna*")).setValue(SEED.admin.nama);
  await click(browser, "Masuk");
  await enterPin(browser, SEED.admin.pin);
  await enterCash(browser, cash);
  await waitForPath(browser, "/utama", 20_000);
}

/** From the place chooser on: picks the seeded place and opens a session for the employee
 *  `nama` (seeded: Sari, Andi) with the seeded PIN and no schedule. */
export async function openEmployeeSession(t: SpecContext, nama = SEED.pegawai[0].nama, cash = 100_000): Promise<void> {
  const { browser } = t;
  const pin = SEED.pegawai.find((p) => p.nama === nama)?.pin ?? "";
  const place = t.backend.store.tempatSeed().nama;
  await waitForPath(browser, "/pemilihan-tempat-usaha");
  await clickStill(browser, await browser.$(`//button[.//*[normalize-space(.)="${place}"]] | //button[normalize-space(.)="${place}"]`));
  await waitForPath(browser, "/pemilihan-pengguna");
  const select = await browser.$('//select[option[normalize-space(.)="Pilih pegawai *"]]');
  await select.waitForExist({ timeout: 15_000 });
  await select.selectByVisibleText(nama);
  await click(browser, "Masuk");
  await enterPin(browser, pin);
  await enterCash(browser, cash);
  await waitForPath(browser, "/utama", 20_000);
}

/** Opens the side menu through the user button of the header. */
export async function openMenu(browser: Browser): Promise<void> {
  // A menu that was just closed is still on the page while it fades out: its buttons are not
  // the ones to tap.
  await browser.waitUntil(async () => !(await browser.$("nav").isExisting()),
                          { timeout: 10_000, interval: 100, timeoutMsg: "the closed side menu stayed" });
  const user = await browser.$("//button[.//*[@data-pengguna]]");
  await user.waitForClickable({ timeout: 10_000 });
  await user.click();
  await (await browser.$("nav")).waitForDisplayed({ timeout: 10_000 });
}

/** Waits until the element lies across the window, not beside it, no animation moves it or a
 *  block around it, and its box stays where it is for a moment (a panel that slides in has
 *  finished): a moving control is not one that WebDriver lets a click reach. On a loaded machine a
 *  panel can wait beside the window before its slide-in starts, or its animation can stall between
 *  two looks at the box, so a box that stays alone is not enough. */
async function waitUntilStill(browser: Browser, el: unknown): Promise<void> {
  let last = "";
  await browser.waitUntil(async () => {
    const box = JSON.stringify(await browser.execute((e: HTMLElement) => {
      const moving = document.getAnimations().some((a) => {
        const target = (a.effect as KeyframeEffect | null)?.target;
        return a.playState === "running" && target instanceof Element && target.contains(e);
      });
      const r = e.getBoundingClientRect();
      const beside = r.left + r.width / 2 < 0 || r.left + r.width / 2 > window.innerWidth;
      return moving || beside ? "moving" : [r.x, r.y, r.width, r.height];
    }, el as unknown as HTMLElement));
    const still = box !== '"moving"' && box === last;
    last = box;
    return still;
  }, { timeout: 10_000, interval: 150, timeoutMsg: "the control kept moving" });
}

/** Chooses a position of the main screen from the side menu (a group alone, or a group and one
 *  of its items) and waits for the header's title to name it. The menu opens with the current
 *  position's group unfolded, so the group is tapped only while its item is not shown. */
export async function choosePosition(browser: Browser, group: string, item?: string): Promise<void> {
  await chooseInMenu(browser, group, item);
  const title = item ?? group;
  await browser.waitUntil(async () => (await browser.execute(() => document.querySelector("[data-judul]")?.textContent ?? "")) === title,
                          { timeout: 15_000, interval: 200, timeoutMsg: `the title did not become ${title}` });
  // The menu and its backdrop leave the page once they have faded out.
  await browser.waitUntil(async () => !(await browser.$("nav").isExisting()),
                          { timeout: 10_000, interval: 100, timeoutMsg: "the side menu stayed" });
}

/** Opens the side menu and taps a group, or a group and one of its items, each once it has
 *  stopped moving; for a choice that is not a position (one that opens a dialog). */
export async function chooseInMenu(browser: Browser, group: string, item?: string): Promise<void> {
  await openMenu(browser);
  await tapInMenu(browser, group, item);
}

/** In the open side menu: taps a group, or a group and one of its items, each once it has
 *  stopped moving. */
export async function tapInMenu(browser: Browser, group: string, item?: string): Promise<void> {
  const inMenu = (text: string) => browser.$(`//nav//button[normalize-space(.)="${text}"]`);
  if (item !== undefined && !(await (await inMenu(item)).isDisplayed())) await clickStill(browser, await inMenu(group));
  await clickStill(browser, await inMenu(item ?? group));
}

/** Clicks the button `text` once it is shown and has stopped moving (in a dialog or a menu that
 *  animates in). */
export async function clickWhenStill(browser: Browser, text: string): Promise<void> {
  await clickStill(browser, await button(browser, text));
}

/** Clicks `b` once it is shown and its box has stopped moving. */
export async function clickStill(browser: Browser, b: Awaited<ReturnType<typeof button>>): Promise<void> {
  await b.waitForDisplayed({ timeout: 10_000 });
  await waitUntilStill(browser, b);
  await b.click();
}

/** At the cashier: taps the product card `ni` once, pays in cash with the Rp20.000 note and
 *  presses "Bayar" (the caller waits for what follows). */
export async function payOneInCash(browser: Browser, ni: string): Promise<void> {
  const card = await browser.$(`[data-produk="${ni}"]`);
  await card.waitForClickable({ timeout: 15_000 });
  await card.click();
  await click(browser, "Tunai");
  await waitForText(browser, "Pembayaran Tunai");
  await click(browser, "Rp20.000");
  await click(browser, "Bayar");
}

/** What the back end received on `path`, newest last. */
export function received(t: SpecContext, path: string): ReceivedRequest[] {
  return t.backend.requests(path);
}

export async function lastPayload(t: SpecContext, path: string, ms = 10_000): Promise<unknown> {
  const r = await t.backend.waitForRequest(path, ms);
  return r.json;
}

/** The addresses the program asked the default browser to open. */
export function openedUrls(t: SpecContext): string[] {
  try {
    return readFileSync(t.openedUrlsFile, "utf8").split("\n").filter(Boolean);
  } catch {
    return [];
  }
}

export { assert };
