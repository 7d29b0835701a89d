// The side menu of the main screen: opening it, and choosing a position or an entry in it.
import { tap } from "./tap.ts";

type Browser = WebdriverIO.Browser;

/** Opens the side menu through the user button of the header. */
export async function openMenu(browser: Browser): Promise<void> {
  // A menu that was just closed is still on the page while it fades out: its buttons are not
  // the ones to tap.
  await browser.waitUntil(async () => !(await browser.$("nav").isExisting()),
                          { timeout: 10_000, interval: 100, timeoutMsg: "the closed side menu stayed" });
  await tap(browser, browser.$("//button[.//*[@data-pengguna]]"));
  await (await browser.$("nav")).waitForDisplayed({ timeout: 10_000 });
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

/** Opens the side menu and taps a group, or a group and one of its items; for a choice that is
 *  not a position (one that opens a dialog). */
export async function chooseInMenu(browser: Browser, group: string, item?: string): Promise<void> {
  await openMenu(browser);
  await tapInMenu(browser, group, item);
}

/** In the open side menu: taps a group, or a group and one of its items. */
export async function tapInMenu(browser: Browser, group: string, item?: string): Promise<void> {
  const inMenu = (text: string) => browser.$(`//nav//button[normalize-space(.)="${text}"]`);
  if (item !== undefined && !(await (await inMenu(item)).isDisplayed())) await tap(browser, inMenu(group));
  await tap(browser, inMenu(item ?? group));
}
