// Choosing as a person does: an option of a select, a date or a time, a picture file.
import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { makePng } from "../../backend/src/png.ts";
import { field } from "./find.ts";

type Browser = WebdriverIO.Browser;

/** Chooses `option` in the select whose first (empty) option reads `label`, once it offers it,
 *  and makes sure the select shows it (a select whose options are drawn again as a list loads can
 *  drop a choice made before). */
export async function choose(browser: Browser, label: string, option: string): Promise<void> {
  const select = await browser.$(`//select[option[1][normalize-space(.)="${label}"]][not(ancestor::*[@inert])]`);
  await select.waitForExist({ timeout: 15_000, timeoutMsg: `no select "${label}"` });
  await browser.waitUntil(async () => (await select.$(`option=${option}`).isExisting()),
                          { timeout: 15_000, interval: 200, timeoutMsg: `"${label}" never offered "${option}"` });
  const shown = () => browser.execute((s: HTMLSelectElement) => s.selectedOptions[0]?.textContent?.trim() ?? "",
                                      select as unknown as HTMLSelectElement);
  for (let attempt = 0; attempt < 3; attempt++) {
    await select.selectByVisibleText(option);
    if ((await shown()) === option) return;
  }
  throw new Error(`"${label}" did not keep "${option}" (it shows "${await shown()}")`);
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
