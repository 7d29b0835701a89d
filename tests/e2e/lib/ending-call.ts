// A page call that ends the program (an install, a restart). The program may end before the
// driver's answer to the script that made the call gets back, and the driver then reports an
// error for a call that did its work: such a step waits for the call's mark, never for the driver.
import { until } from "./processes.ts";
import { once } from "./page-script.ts";

type Browser = WebdriverIO.Browser;

/** Makes the host call `cmd` from the page without waiting for its answer or the driver's, then
 *  waits up to `ms` until `ended` holds (the mark that the call has done its work, such as
 *  another program running). Gives what the driver said meanwhile, if anything; throws with it
 *  when the mark does not come. */
export async function invokeEndingProgram(browser: Browser, cmd: string, args: Record<string, unknown>,
                                          ended: () => boolean | Promise<boolean>, ms: number): Promise<string> {
  let driver = "no answer from the driver";
  void browser.execute(once((c: string, a: Record<string, unknown>) => {
    const m = (window as unknown as { __MARVOKI__: { invoke(c: string, a: object): Promise<unknown> } }).__MARVOKI__;
    void m.invoke(c, a).catch(() => undefined);
  }), cmd, args).then(() => { driver = "the driver answered"; },
                     (e: unknown) => { driver = `the driver said: ${String((e as Error)?.message ?? e)}`; });
  if (!(await until(ended, ms))) throw new Error(`${cmd} showed no end within ${ms} ms (${driver})`);
  return driver;
}
