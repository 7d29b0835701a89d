// A record's form as a person meets it: opened from its list's add button, then filled field
// after field.
import { choose } from "./choices.ts";
import { tap } from "./tap.ts";
import { typeInto } from "./typing.ts";
import { waitForPath } from "./waits.ts";

type Browser = WebdriverIO.Browser;

/** What goes into one field: the text typed into it, or the option chosen in a select. */
export type Entry = string | { option: string };

/** Taps the list's add button that reads `button` and waits for the new record's form at `path`. */
export async function openNewRecord(browser: Browser, button: string, path: string): Promise<void> {
  await tap(browser, button);
  await waitForPath(browser, path);
}

/** Fills the fields named by `fields` in the order written: a text is typed into the field of
 *  that label (`typeInto`), an option is chosen in the select whose first option reads the label
 *  (`choose`). The labels are the page's own, none a bare number, so the order is kept. */
export async function fillForm(browser: Browser, fields: Record<string, Entry>): Promise<void> {
  for (const [label, entry] of Object.entries(fields)) {
    if (typeof entry === "string") await typeInto(browser, label, entry);
    else await choose(browser, label, entry.option);
  }
}
