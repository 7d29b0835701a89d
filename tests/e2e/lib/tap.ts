// The one way an end-to-end test taps the page: a button by its text, or an element found some other way,
// once it is shown, has stopped moving and takes the pointer.
import { button, resolve, type Target } from "./find.ts";
import { trace } from "./trace.ts";

type Browser = WebdriverIO.Browser;

/** Taps `target`: the button or link whose whole text reads it (the one in front, see `button`),
 *  or the element given. A view drawn again meanwhile (a stale element) or a layer still fading
 *  out over it (the tap would land on that layer) is waited out, up to `ms`. */
export async function tap(browser: Browser, target: string | Target, ms = 20_000): Promise<void> {
  const deadline = Date.now() + ms;
  const left = () => Math.max(deadline - Date.now(), 1);
  const failed = (e: unknown) =>
    new Error(`could not tap ${typeof target === "string" ? `"${target}"` : "the element"} within ${ms} ms: ${message(e)}`);
  const what = typeof target === "string" ? `"${target}"` : "an element";
  for (;;) {
    let el: WebdriverIO.Element;
    let box = "";
    try {
      el = await resolve(typeof target === "string" ? button(browser, target) : target);
      await el.waitForDisplayed({ timeout: left() });
      box = await waitUntilStill(browser, el, left());
      await el.waitForClickable({ timeout: left() });
    } catch (e) {
      if (Date.now() >= deadline) throw failed(e);
      await browser.pause(150);
      continue;
    }
    try {
      trace(`tap ${what} at ${box}`);
      await el.click();
      trace(`tapped ${what}`);
      return;
    } catch (e) {
      trace(`tap ${what} failed: ${message(e).split("\n")[0]}`);
      // Only a tap that cannot have reached the page is made again: one that did reach it must
      // not be pressed twice.
      if (Date.now() >= deadline || !NOT_DELIVERED.test(message(e))) throw failed(e);
      await browser.pause(150);
    }
  }
}

/** What the driver says of a click that it did not make. Before a click the driver asks the page
 *  whether the element is a file input; when that answer cannot be read, no click follows. */
const NOT_DELIVERED = /stale element|click intercepted|not interactable|no such element|element file upload information/i;

const message = (e: unknown) => String((e as Error)?.message ?? e);

/** Waits until the element lies across the window, not beside it, no animation moves it or a
 *  block around it, and its box stays where it is for a moment (a panel that slides in has
 *  finished): a moving control is not one that WebDriver lets a click reach. On a loaded machine a
 *  panel can wait beside the window before its slide-in starts, or its animation can stall between
 *  two looks at the box, so a box that stays alone is not enough. */
async function waitUntilStill(browser: Browser, el: WebdriverIO.Element, ms: number): Promise<string> {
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
  }, { timeout: ms, interval: 150, timeoutMsg: "the control kept moving" });
  return last;
}
