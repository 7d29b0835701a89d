// What an end-to-end test file exports, and what each test is given.
import type { TestBackend } from "../../backend/src/server.ts";
import type { Printer } from "./printers.ts";

export interface SpecContext {
  browser: WebdriverIO.Browser;
  backend: TestBackend; // fresh data for every test
  printers: Printer[]; // pty pairs; `device` is the port the program opens
  home: string; // the test's fresh XDG home
  openedUrlsFile: string; // addresses the program asked the default browser to open
  driverPid: number; // the WebDriver driver, which started the program (see programProcesses)
  log(line: string): void; // kept with the test's artifacts
}

export interface Spec {
  name: string;
  run(ctx: SpecContext): Promise<void>;
  timeoutMs?: number; // 90 s when absent
  /** False: the spec's session bus has no Secret Service (a desktop without a keyring). */
  keyring?: boolean;
  /** Runs before the program starts, with the test's fresh home (for example to seed the store,
   *  `MesinCetak` = printers[0].device for a receipt printer). */
  prepare?(world: { home: string; printers: Printer[] }): void | Promise<void>;
  /** Further environment of the program for this test, given the test's fresh home (for
   *  example MARVOKI_TEST_SAVE_PATH, the end-to-end build's answer to the save dialog). */
  env?(home: string): Record<string, string>;
}

/** `export default [spec("...", async (t) => {...}), ...]` in tests/e2e/specs/<name>.spec.ts */
export function spec(name: string, run: (ctx: SpecContext) => Promise<void>,
                     opts: { timeoutMs?: number; keyring?: boolean; prepare?: Spec["prepare"]; env?: Spec["env"] } = {}): Spec {
  return { name, run, ...opts };
}
