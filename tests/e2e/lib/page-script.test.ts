// A reading script whose result the driver lost is run again; a script that acts, or one that
// failed some other way, is not.
import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { once, retryLostResults } from "./page-script.ts";

type Execute = (original: (...a: unknown[]) => Promise<unknown>, script: unknown, ...args: unknown[]) => Promise<unknown>;

/** The overwritten `execute`, as installed on a stand-in browser. */
function installed(): Execute {
  let execute: Execute | undefined;
  const browser = { overwriteCommand: (name: string, fn: Execute) => { if (name === "execute") execute = fn; } };
  retryLostResults(browser as unknown as WebdriverIO.Browser);
  assert.ok(execute, "execute was not overwritten");
  return execute;
}

const LOST = 'unknown error: WebDriverError: Could not parse script result when running "execute/sync" with method "POST"';

describe("page scripts", () => {
  const read = () => document.title;
  const act = once(() => document.body.click());
  const cases: [string, () => unknown, string[], { runs: number; result?: string; error?: RegExp }][] = [
    ["a read whose result was lost twice", read, [LOST, LOST], { runs: 3, result: "ok" }],
    ["a read that fails otherwise", read, ["javascript error: boom"], { runs: 1, error: /boom/ }],
    ["a read whose result is always lost", read, Array(9).fill(LOST), { runs: 5, error: /Could not parse/ }],
    ["an act whose result was lost", act, [LOST], { runs: 1, error: /Could not parse/ }],
  ];
  for (const [name, script, failures, expected] of cases) {
    it(name, async () => {
      const execute = installed();
      let runs = 0;
      const original = async (s: unknown, arg: unknown) => {
        assert.equal(s, script);
        assert.equal(arg, 7, "the script's arguments go along");
        const failure = failures[runs++];
        if (failure !== undefined) throw new Error(failure);
        return "ok";
      };
      const outcome = execute(original, script, 7);
      if (expected.error) await assert.rejects(outcome, expected.error);
      else assert.equal(await outcome, expected.result);
      assert.equal(runs, expected.runs);
    });
  }
});
