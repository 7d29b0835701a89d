// Steps that many specs share: calling the host from the page, waiting for text, signing in,
// opening a session, and reading what reached the back end or a printer.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import type { ReceivedRequest } from "../../backend/src/server.ts";
import { SEED } from "../../backend/src/store.ts";
import type { SpecContext } from "./spec.ts";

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

export async function waitForPath(browser: Browser, path: string, ms = 15_000): Promise<void> {
  await browser.waitUntil(async () => (await browser.execute(() => location.pathname)) === path,
                          { timeout: ms, interval: 200, timeoutMsg: `the page did not reach ${path} within ${ms} ms` });
}

/** The form control whose label reads `label` (a <label> around or before it, or its placeholder). */
export async function field(browser: Browser, label: string) {
  const byPlaceholder = await browser.$(`input[placeholder="${label}"], textarea[placeholder="${label}"]`);
  if (await byPlaceholder.isExisting()) return byPlaceholder;
  const wrapped = await browser.$(`//label[normalize-space(.)="${label}"]//input | //label[normalize-space(.)="${label}"]/following::input[1] | //label[normalize-space(.)="${label}"]/following::textarea[1]`);
  return wrapped;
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

/** Types the PIN into the six-box PIN dialog and confirms it. */
export async function enterPin(browser: Browser, pin: string): Promise<void> {
  await waitForText(browser, "Masukkan PIN keamanan");
  const boxes = await browser.$$('input[inputmode="numeric"], input[type="password"], input[type="tel"]');
  const first = boxes[0];
  if (!first) throw new Error("no PIN boxes");
  await first.click();
  await browser.keys(pin.split(""));
  await click(browser, "Lanjutkan");
}

/** Logs in on the login page with the seeded account (the page must be at /masuk). */
export async function signIn(t: SpecContext, who = SEED.akun.nama, password = SEED.akun.sandi): Promise<void> {
  const { browser } = t;
  await waitForPath(browser, "/masuk");
  await (await field(browser, "Nama pengguna/Alamat surel")).setValue(who);
  await (await field(browser, "Kata sandi")).setValue(password);
  await click(browser, "Masuk");
}

/** From the place chooser on: picks the seeded place and opens an admin session with `cash`. */
export async function openAdminSession(t: SpecContext, cash = 100_000): Promise<void> {
  const { browser } = t;
  const place = t.backend.store.tempatSeed().nama;
  await waitForPath(browser, "/pemilihan-tempat-usaha");
  await (await browser.$(`//button[.//*[normalize-space(.)="${place}"]] | //button[normalize-space(.)="${place}"]`)).click();
  await waitForPath(browser, "/pemilihan-pengguna");
  await click(browser, "Masuk sebagai admin");
  await waitForPath(browser, "/masuk-admin");
  await (await field(browser, "Nama pengguna*")).setValue(SEED.admin.nama);
  await click(browser, "Masuk");
  await enterPin(browser, SEED.admin.pin);
  await waitForText(browser, "Masukkan jumlah uang tunai");
  await browser.keys(String(cash).split(""));
  await click(browser, "Lanjutkan");
  await waitForPath(browser, "/utama", 20_000);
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
