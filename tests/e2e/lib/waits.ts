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
