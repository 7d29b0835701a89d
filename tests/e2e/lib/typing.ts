// The one way an end-to-end test types into the page: into a field named by its label (or one found some
// other way), then a look that the field holds what was typed, typing it again when it does not.
// A key can be lost on a loaded machine, and a page that sets a field from a late read of its
// own overwrites what was typed before: either leaves the field holding something else.
import { field, resolve, type Target } from "./find.ts";

type Browser = WebdriverIO.Browser;

/** How often a field is typed into before the step gives up. */
const ATTEMPTS = 3;

/** Types `text` into the field labelled `target` (see `field`) or into the field given, in place
 *  of what it held, and makes sure it holds `text`; gives the field. */
export async function typeInto(browser: Browser, target: string | Target, text: string): Promise<WebdriverIO.Element> {
  const what = typeof target === "string" ? `"${target}"` : "the field";
  let held = "";
  let error: unknown = null;
  for (let attempt = 0; attempt < ATTEMPTS; attempt++) {
    try {
      const el = typeof target === "string" ? await field(browser, target) : await resolve(target);
      await el.waitForEnabled({ timeout: 15_000 });
      // The driver types no empty text: an empty one only clears the field.
      if (text === "") await el.clearValue();
      else await el.setValue(text);
      if (await holds(browser, el, text)) return el;
      held = await el.getValue();
      error = null;
    } catch (e) {
      // A view drawn again while it was typed into: find the field again.
      error = e;
    }
  }
  throw new Error(`${what} did not hold ${JSON.stringify(text)} after ${ATTEMPTS} tries ` +
                  (error ? `(${String((error as Error)?.message ?? error)})` : `(it held ${JSON.stringify(held)})`));
}

/** Whether the field shows `text` (at once, or within a moment as the page takes the keys). */
async function holds(browser: Browser, el: WebdriverIO.Element, text: string, ms = 1_500): Promise<boolean> {
  return browser.waitUntil(async () => (await el.getValue()) === text, { timeout: ms, interval: 100 })
    .then(() => true, () => false);
}
