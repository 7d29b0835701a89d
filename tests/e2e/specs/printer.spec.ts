// The printer page on the real program: a pty made discoverable through a fixture device tree is
// listed, picking it stores MesinCetak (and a receipt sent there arrives), the bin removes it.
import { mkdirSync, symlinkSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { SEED } from "../../backend/src/store.ts";
import { assert, choosePosition, inPage, invoke, tap, waitForPath, waitForText } from "../lib/helpers.ts";
import { until } from "../lib/processes.ts";
import { spec, type SpecContext } from "../lib/kasus.ts";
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

/** Types into the form field whose label reads `label` (the label lies over its input). */
async function fill(browser: Browser, label: string, value: string): Promise<void> {
  const tag = await browser.$(`//label[normalize-space(.)="${label}"]`);
  await tag.waitForClickable({ timeout: 15_000 });
  await tag.click();
  await browser.keys(value.split(""));
}

/** From a fresh device to the main screen with an admin session. */
async function toMainScreen(t: SpecContext): Promise<void> {
  const { browser } = t;
  await waitForPath(browser, "/panduan", 20_000);
  await tap(browser, "Lewati");
  await waitForPath(browser, "/masuk");
  await fill(browser, "Nama pengguna/Alamat surel", SEED.akun.nama);
  await fill(browser, "Kata sandi", SEED.akun.sandi);
  await tap(browser, "Masuk");
  await waitForPath(browser, "/pemilihan-tempat-usaha", 20_000);
  const place = t.backend.store.tempatSeed().nama;
  await (await browser.$(`//button[.//*[normalize-space(.)="${place}"]] | //button[normalize-space(.)="${place}"]`)).click();
  await waitForPath(browser, "/pemilihan-pengguna");
  await tap(browser, "Masuk sebagai admin");
  await waitForPath(browser, "/masuk-admin");
  await fill(browser, "Nama pengguna *", SEED.admin.nama);
  await tap(browser, "Masuk");
  // The PIN dialog sends the PIN once its last box is filled.
  const firstBox = await browser.$('input[aria-label="PIN 1"]');
  await firstBox.waitForClickable({ timeout: 15_000 });
  await firstBox.click();
  await browser.keys(SEED.admin.pin.split(""));
  const cash = await browser.$('input[aria-label="Jumlah uang tunai"]');
  await cash.waitForClickable({ timeout: 15_000 });
  await cash.click();
  await browser.keys([..."100000".split(""), "Enter"]);
  await waitForPath(browser, "/utama", 20_000);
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
    await toMainScreen(t);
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
