// Scripts run in the page. On a loaded machine WebKitWebDriver now and then answers a script with
// "Could not parse script result": the script's result did not come back whole, whether or not
// the script ran. A script that only reads the page is then run again; one that acts on it (a
// click, an event, a call of the host, a listener added) is marked with `once` and is never run
// again, since it must not act twice.

import { sleep } from "./processes.ts";

type Browser = WebdriverIO.Browser;

const ONCE = new WeakSet<object>();

/** Marks a script that acts on the page: its failure is the test's, never run again. */
export function once<F extends (...args: never[]) => unknown>(script: F): F {
  ONCE.add(script);
  return script;
}

/** What the driver says of a script whose result it could not read. */
const RESULT_LOST = /could not parse script result/i;
const TRIES = 5;

/** Makes `browser.execute` run a reading script again when its result was lost, a few times. */
export function retryLostResults(browser: Browser): void {
  browser.overwriteCommand("execute", async function (original, script, ...args) {
    for (let attempt = 1; ; attempt++) {
      try {
        return await original(script, ...args);
      } catch (e) {
        const actsOnPage = typeof script === "function" && ONCE.has(script);
        if (actsOnPage || attempt >= TRIES || !RESULT_LOST.test(String((e as Error)?.message ?? e))) throw e;
        await sleep(200 * attempt);
      }
    }
  });
}
