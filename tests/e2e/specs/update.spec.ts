// The updater against the test manifests: no update for an older release, an offer for a newer
// one, a tampered download that is never run, and a valid one that the per-user installer puts
// in place before it starts the program again.
import { existsSync, readdirSync, readFileSync, readlinkSync } from "node:fs";
import { join } from "node:path";
import { DOWNLOAD_PATH, MANIFEST_PATH, type TestBackend } from "../../backend/src/server.ts";
import { invokeEndingProgram } from "../lib/ending-call.ts";
import { endProcesses, processesOf } from "../lib/processes.ts";
import { assert, invoke } from "../lib/helpers.ts";
import { spec } from "../lib/kasus.ts";

/** Where the process's open descriptors lead. */
function descriptorsOf(pid: number): string[] {
  try {
    return readdirSync(`/proc/${pid}/fd`).map((fd) => {
      try {
        return readlinkSync(`/proc/${pid}/fd/${fd}`);
      } catch {
        return "";
      }
    });
  } catch {
    return [];
  }
}

/** The page checks for updates as soon as it starts. Until the back end has answered that check
 *  (with its default, an older release), an offer of a newer one could be taken by the page's own
 *  pass, which would install it in the middle of the test. */
async function afterPagesOwnCheck(backend: TestBackend): Promise<void> {
  await backend.waitForRequest(MANIFEST_PATH, 30_000);
}

const installedProgram = (home: string) => join(home, ".local", "share", "marvoki", "bin", "marvoki");

export default [
  spec("the updater offers only a newer release and never runs a tampered one", async ({ browser, backend, home }) => {
    await afterPagesOwnCheck(backend);
    backend.updateVariant = "older";
    assert.deepEqual(await invoke(browser, "plugin:updater|check"), { ok: true, value: null });

    backend.updateVariant = "newer";
    const offer = await invoke(browser, "plugin:updater|check");
    assert.ok(offer.ok, offer.reason);
    const update = offer.value as { rid: number; version: string; currentVersion: string };
    assert.equal(update.version, "0.5.0");
    assert.equal(update.currentVersion, "0.4.3");

    backend.updateVariant = "tampered";
    const tampered = (await invoke(browser, "plugin:updater|check")).value as { rid: number };
    const install = await invoke(browser, "plugin:updater|download_and_install", { rid: tampered.rid });
    assert.equal(install.ok, false);
    assert.ok(backend.requests(DOWNLOAD_PATH).length >= 1);
    assert.equal(existsSync(join(home, ".local", "share", "marvoki")), false, "something was installed");
    assert.equal(backend.installerRan(), null);
  }),
  spec("a newer release with a valid signature installs for this user and starts the program again", async ({ browser, backend, home, log }) => {
    await afterPagesOwnCheck(backend);
    backend.updateVariant = "newer";
    const offer = await invoke(browser, "plugin:updater|check");
    assert.ok(offer.ok, offer.reason);
    const { rid } = offer.value as { rid: number };
    // The program that starts again finds nothing newer (the download does not read the manifest).
    backend.updateVariant = "older";
    const since = Date.now();
    const program = installedProgram(home);
    try {
      const driver = await invokeEndingProgram(browser, "plugin:updater|download_and_install", { rid },
                                               () => processesOf(program).length > 0, 30_000);
      log(`started again after ${Date.now() - since} ms (${driver})`);
      // It is the installed program that runs, and its page makes its own update check.
      await backend.waitForRequest(MANIFEST_PATH, 30_000, since);
      // The installer ran from memory of the earlier program's own, which nothing keeps now.
      const held = processesOf(program).flatMap((pid) => descriptorsOf(pid)).filter((l) => l.includes("marvoki-update"));
      assert.deepEqual(held, [], "the program started again holds the installer");
      const entry = readFileSync(join(home, ".local", "share", "applications", "com.dunaro.marvoki.desktop"), "utf8");
      assert.match(entry, new RegExp(`^Exec=${program.replace(/[.*+?^${}()|[\]\\]/g, "\\$&")} %u$`, "m"));
    } finally {
      await endProcesses(processesOf(program));
    }
  }, { timeoutMs: 120_000 }),
];
