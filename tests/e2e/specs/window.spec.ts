// The program starts under WebDriver, shows its window and answers the page's calls.
import { assert, invoke } from "../lib/helpers.ts";
import { spec } from "../lib/kasus.ts";
import { programProcesses, until } from "../lib/processes.ts";

export default [
  spec("the window opens with its title and the host answers the version", async ({ browser }) => {
    assert.equal(await browser.getTitle(), "Marvoki");
    const version = await invoke(browser, "plugin:app|version");
    assert.deepEqual(version, { ok: true, value: "0.4.3" });
  }),

  // WebKitWebDriver ends its session when the page's process ends, so what shows the page back is
  // its first call reaching the back end again.
  spec("a page whose process ends unasked is loaded again in a new one, and its calls reach the back end", async ({ backend, driverPid }) => {
    const started = () => backend.requests("/modul/akun/cek-admin-produk").length; // the start page's first call
    assert.ok(await until(() => started() === 1, 15_000), "the page did not start");
    const before = programProcesses(driverPid);
    assert.ok(before.host && before.web, `the program and its web process: ${before.names}`);
    process.kill(before.web, "SIGKILL");
    assert.ok(await until(() => started() === 2, 20_000), `the page did not start again: ${programProcesses(driverPid).names}`);
    const after = programProcesses(driverPid);
    assert.equal(after.host, before.host);
    assert.ok(after.web !== undefined && after.web !== before.web, `a new web process: ${after.names}`);
  }),
];
