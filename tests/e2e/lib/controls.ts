// Controls that many screens share: a select by its first option, date and time fields, and the
// side menu of the main screen.
import { field } from "./helpers.ts";

type Browser = WebdriverIO.Browser;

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

/** Clicks the button reading `text` once it has stopped moving (the side menu slides in). */
async function clickSettled(browser: Browser, text: string): Promise<void> {
  const b = await menuButton(browser, text);
  await b.waitForDisplayed({ timeout: 15_000 });
  let last = "";
  await browser.waitUntil(async () => {
    const at = JSON.stringify(await b.getLocation());
    const still = at === last;
    last = at;
    return still;
  }, { timeout: 5_000, interval: 150 });
  await b.click();
}

const menuButton = (browser: Browser, text: string) => browser.$(`//nav//button[normalize-space(.)="${text}"]`);

/** Opens the side menu from the header's user button and taps a group and its item ("Pegawai",
 *  "Jadwal"); a group the menu shows open already is not tapped again (that would close it).
 *  Returns once the menu has left the page, unless told that it stays. */
export async function chooseMenu(browser: Browser, group: string, item?: string, opts = { leaves: true }): Promise<void> {
  const user = await browser.$("//button[.//*[@data-pengguna]]");
  await user.waitForClickable({ timeout: 10_000 });
  await user.click();
  await (await menuButton(browser, group)).waitForDisplayed({ timeout: 15_000 });
  if (item === undefined || !(await (await menuButton(browser, item)).isDisplayed())) await clickSettled(browser, group);
  if (item !== undefined) await clickSettled(browser, item);
  // The menu fades out over the page; until it has left, it takes the clicks meant for the page.
  // (A choice that asks for the counted cash keeps it under its dialog.)
  if (!opts.leaves) return;
  await browser.waitUntil(async () => !(await browser.$("nav").isExisting()),
                          { timeout: 10_000, interval: 100, timeoutMsg: "the side menu stayed on the page" });
}
