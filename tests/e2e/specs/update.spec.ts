// The updater against the test manifests: no update for an older release, an offer for a newer
// one, and a tampered download that is never run.
import { until } from "../lib/processes.ts";
import { assert, invoke } from "../lib/helpers.ts";
import { spec } from "../lib/kasus.ts";

export default [
  spec("the updater offers only a newer release and never runs a tampered one", async ({ browser, backend }) => {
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
    assert.equal(backend.installerRan(), null);
    assert.ok(backend.requests("/pembaruan/marvoki-installer.sh").length >= 1);
  }),
  spec("a newer release with a valid signature installs in passive mode without asking", async ({ browser, backend }) => {
    backend.updateVariant = "newer";
    const offer = await invoke(browser, "plugin:updater|check");
    assert.ok(offer.ok, offer.reason);
    const { rid } = offer.value as { rid: number };
    // Installing ends the program, so the call is started and not awaited.
    await browser.execute((r: number) => {
      void (window as unknown as { __MARVOKI__: { invoke(c: string, a: object): Promise<unknown> } }).__MARVOKI__
        .invoke("plugin:updater|download_and_install", { rid: r }).catch(() => undefined);
    }, rid);
    assert.ok(await until(() => backend.installerRan() !== null, 20_000), "the installer did not run");
    const args = backend.installerRan()!;
    assert.match(args, /--passive/);
    assert.match(args, /--relaunch \S*marvoki/);
  }),
];
