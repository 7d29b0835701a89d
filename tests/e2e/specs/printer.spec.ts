// The printer page on the real program: a pty made discoverable through a fixture device tree is
// listed, picking it stores MesinCetak (and a receipt sent there arrives), the bin removes it.
import { mkdirSync, symlinkSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { assert, choosePosition, inPage, invoke, openAdminSession, signIn, tap, waitForText } from "../lib/helpers.ts";
import { until } from "../lib/processes.ts";
import { spec } from "../lib/kasus.ts";
import { readStore } from "../lib/store-file.ts";

type Browser = WebdriverIO.Browser;
const PORT = "ttyE2E0";

/** A sysfs tty entry with a real device behind it, and its node in the device folder. */
function presentPort(home: string, device: string): void {
  const tty = join(home, "e2e-sys", "class", "tty", PORT);
  mkdirSync(join(tty, "device", "driver"), { recursive: true });
  writeFileSync(join(tty, "uevent"), `MAJOR=136\nMINOR=0\nDEVNAME=${PORT}\n`);
  mkdirSync(join(home, "e2e-dev"), { recursive: true });
  symlinkSync(device, join(home, "e2e-dev", PORT));
}

const portButton = (browser: Browser) => browser.$(`//button[normalize-space(.)="${PORT}"]`);

export default [
  spec("the printer page lists a port, stores the pick and removes it with the bin", async (t) => {
    const { browser } = t;
    // The e2e build lists the spec's fixture tree (MARVOKI_E2E_SYSFS_ROOT, MARVOKI_E2E_DEV_ROOT).
    const listed = await invoke(browser, "plugin:portiva|daftar_perangkat");
    assert.deepEqual(listed, { ok: true, value: { data: [{ nama: PORT, alamat: PORT }] } },
                     "the program does not list the fixture device tree");
    // The record's fields reach the page in their order: `nama`, then `alamat`.
    const fields = await inPage<string[]>(browser, `
      const list = await window.__MARVOKI__.invoke("plugin:portiva|daftar_perangkat", {});
      return Object.keys(list.data[0]);
    `);
    assert.deepEqual(fields, ["nama", "alamat"]);
    await signIn(t);
    await openAdminSession(t);
    // The user button in the header opens the side menu.
    await choosePosition(browser, "Pengaturan", "Perangkat");
    await waitForText(browser, "Mesin Cetak Struk");
    await waitForText(browser, "Belum Diatur");

    await tap(browser, PORT);
    await browser.waitUntil(async () => !(await (await portButton(browser)).isExisting()), { timeout: 5000 });
    assert.ok((await browser.execute(() => document.body.innerText)).includes(PORT));
    assert.ok(await until(() => readStore(t.home).MesinCetak === PORT, 5000), "MesinCetak was not stored");

    // The stored address opens the port.
    const sent = await invoke(browser, "plugin:portiva|kirim", { muatan: { alamat: PORT, data: [27, 64, 65] } });
    assert.deepEqual(sent, { ok: true, value: null });
    assert.deepEqual([...(await t.printers[0]!.waitFor({ suffix: [27, 64, 65] }))], [27, 64, 65]);

    await tap(browser, browser.$('button[aria-label="Hapus mesin cetak"]'));
    await waitForText(browser, "Belum Diatur");
    await (await portButton(browser)).waitForExist({ timeout: 5000 });
    assert.ok(await until(() => !("MesinCetak" in readStore(t.home)), 5000), "MesinCetak was not deleted");
  }, { prepare: ({ home, printers }) => presentPort(home, printers[0]!.device), timeoutMs: 120_000 }),
];
