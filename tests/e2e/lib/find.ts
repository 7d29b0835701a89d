// Finding what a person would find on the page: a form control by its label, a button by its
// text. A layer that is closing is inert and still on the page for its fade: nothing in it is
// the one meant.
import type { ChainablePromiseElement } from "webdriverio";

type Browser = WebdriverIO.Browser;

/** An element, found already or still to be found (`browser.$(selector)`). */
export type Target = WebdriverIO.Element | ChainablePromiseElement;

/** The element of `t`, found now. */
export function resolve(t: Target): Promise<WebdriverIO.Element> {
  return Promise.resolve(t as unknown as PromiseLike<WebdriverIO.Element>);
}

/** The form control that a label (by its whole text) names outside closing layers: through
 *  `for`, by wrapping it, or as the next control after it; else the control with that
 *  placeholder or that accessible name (`aria-label`). */
export async function field(browser: Browser, label: string, ms = 15_000): Promise<WebdriverIO.Element> {
  // Compared without blanks: a required field's label renders its star as " *".
  const xLabel = `//label[not(ancestor::*[@inert])][translate(normalize-space(.), " ", "")="${label.replace(/\s/g, "")}"]`;
  const xNamed = `//*[self::input or self::textarea][@placeholder="${label}" or @aria-label="${label}"][not(ancestor::*[@inert])]`;
  const find = async () => {
    const l = await browser.$(xLabel);
    if (await l.isExisting()) {
      const id = await l.getAttribute("for");
      if (id) return browser.$(`//*[@id="${id}"][not(ancestor::*[@inert])]`);
      const inner = await l.$(".//input | .//textarea | .//select");
      if (await inner.isExisting()) return inner;
      return browser.$(`${xLabel}/following::*[self::input or self::textarea or self::select][1]`);
    }
    const p = await browser.$(xNamed);
    return (await p.isExisting()) ? p : undefined;
  };
  let found: Awaited<ReturnType<typeof find>>;
  // A view that renders again while it is looked at leaves a stale label: look again.
  await browser.waitUntil(async () => (found = await find().catch(() => undefined)) !== undefined,
                          { timeout: ms, interval: 200, timeoutMsg: `no field "${label}" within ${ms} ms` });
  return resolve(found!);
}

/** The button or link whose whole text reads `text`: the last one outside closing layers, which
 *  is the one in front when a dialog repeats a word of the page behind it. */
export function button(browser: Browser, text: string) {
  return browser.$(`(//*[self::button or self::a or @role="button"][normalize-space(.)="${text}"][not(ancestor-or-self::*[@inert])])[last()]`);
}
