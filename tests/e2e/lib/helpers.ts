// The steps that specs share, all imported from here: calling the host from the page, the one
// tap and the one typing step, waiting, choosing, opening and filling a record's form, signing
// in and opening a session, the side menu, paying at the cashier, and the addresses the program
// opened.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import type { SpecContext } from "./kasus.ts";
import { tap } from "./tap.ts";
import { waitForText } from "./waits.ts";

export { choose, pick, pickPicture } from "./choices.ts";
export { field } from "./find.ts";
export { fillForm, openNewRecord } from "./form.ts";
export { chooseInMenu, choosePosition, openMenu, tapInMenu } from "./menu.ts";
export { choosePlace, enterCash, enterPin, openAdminSession, openEmployeeSession, signIn, toCashierView } from "./sign-in.ts";
export { tap } from "./tap.ts";
export { typeInto } from "./typing.ts";
export { dialogSettled, readsLanded, waitForPath, waitForText } from "./waits.ts";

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

/** At the cashier: taps the product card `ni` once, pays in cash with the Rp20.000 note and
 *  presses "Bayar" (the caller waits for what follows). */
export async function payOneInCash(browser: Browser, ni: string): Promise<void> {
  await tap(browser, browser.$(`[data-produk="${ni}"]`));
  await payInCash(browser);
}

/** At the cashier with an order: pays in cash with the Rp20.000 note and presses "Bayar". */
export async function payInCash(browser: Browser): Promise<void> {
  await tap(browser, "Tunai");
  await waitForText(browser, "Pembayaran Tunai");
  await tap(browser, "Rp20.000");
  await tap(browser, "Bayar");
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
