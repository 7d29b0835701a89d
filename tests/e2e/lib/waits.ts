// Waiting for what the page shows next: a text, a path, a dialog that has finished opening.

type Browser = WebdriverIO.Browser;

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

/** Waits until the page shows no loading view (`Memuat`: a spinner or the logo), so that every
 *  read it made has landed: a part of the page drawn when its read lands can move what is
 *  beside it (the place's name over the session page's form moves its buttons by 18 px), and a
 *  tap aimed before the move would land where the control was. */
export async function readsLanded(browser: Browser, ms = 20_000): Promise<void> {
  await browser.waitUntil(async () => browser.execute(() => document.querySelector("[data-memuat]") === null),
                          { timeout: ms, interval: 150, timeoutMsg: `the page was still loading after ${ms} ms` });
}
