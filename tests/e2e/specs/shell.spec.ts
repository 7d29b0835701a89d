// The shell as the real page sees it: routes loaded directly, the permission table's refusals,
// full screen and the context menu, the store with protected values, files and the asset protocol.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { assert, inPage, invoke } from "../lib/helpers.ts";
import { spec } from "../lib/kasus.ts";
import { until } from "../lib/processes.ts";

// A 1 x 1 PNG.
const PNG = Buffer.from(
  "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==",
  "base64",
);

export default [
  spec("a route loaded directly shows the page, and refused or unknown commands fail with their texts", async ({ browser }) => {
    await browser.url("app://localhost/utama?ni=1#atas");
    await until(async () => (await browser.execute(() => location.pathname)) === "/utama", 10_000);
    assert.equal(await browser.execute(() => document.getElementById("apl")?.className), "select-none");
    assert.deepEqual(await browser.execute(() => [window.innerWidth, window.innerHeight]), [800, 600]);

    const cases: [string, Record<string, unknown>, string][] = [
      ["plugin:process|exit", {}, "Command plugin:process|exit not allowed by ACL"],
      ["plugin:window|set_title", { value: "x" }, "Command plugin:window|set_title not allowed by ACL"],
      ["plugin:barcode-scanner|scan", {}, "Command plugin:barcode-scanner|scan not allowed by ACL"],
      ["plugin:store|get|x", { rid: 1, key: "Ni" }, "Command plugin:store|get|x not allowed by ACL"],
      ["plugin:portiva|check_permissions", {}, "Command check_permissions not found"],
      ["apix", {}, "Command apix not found"],
    ];
    for (const [cmd, args, text] of cases) {
      assert.deepEqual(await invoke(browser, cmd, args), { ok: false, reason: text }, cmd);
    }
    const missing = await invoke(browser, "api", { muatan: null, kuki: "" });
    assert.equal(missing.ok, false);
    assert.match(String(missing.reason), /`alamat`.*`api`/);
  }),

  spec("F11 twice returns to the former mode and the page has no context menu", async ({ browser }) => {
    const fullscreen = async () => (await invoke(browser, "plugin:window|is_fullscreen")).value;
    await until(async () => (await browser.execute(() => document.getElementById("apl")?.childElementCount ?? 0)) > 0, 15_000);
    assert.equal(await fullscreen(), false);
    await browser.keys("F11");
    assert.ok(await until(async () => (await fullscreen()) === true, 5_000), "F11 turns full screen on");
    await browser.keys("F11");
    assert.ok(await until(async () => (await fullscreen()) === false, 5_000), "a second F11 turns it off");
    const cancelled = await browser.execute(() => {
      const e = new MouseEvent("contextmenu", { bubbles: true, cancelable: true });
      document.body.dispatchEvent(e);
      return e.defaultPrevented;
    });
    assert.equal(cancelled, true);
  }),

  spec("the store keeps protected values only as ciphertext; cached files are served through the asset protocol", async ({ browser, home }) => {
    assert.deepEqual(await invoke(browser, "plugin:app|version"), { ok: true, value: "0.4.3" });
    const rid = (await invoke(browser, "plugin:store|load", { path: "uji.json", options: { autoSave: false } })).value;
    assert.equal(typeof rid, "number");
    const secret = "sandi-rahasia-4711";
    assert.equal((await invoke(browser, "plugin:store|set", { rid, key: "KataSandi", value: { value: secret, lindungi: true } })).ok, true);
    assert.equal((await invoke(browser, "plugin:store|save", { rid })).ok, true);
    assert.deepEqual(await invoke(browser, "plugin:store|get", { rid, key: "KataSandi" }), { ok: true, value: [{ value: secret }, true] });
    const file = readFileSync(join(home, ".local", "share", "com.dunaro.marvoki", "uji.json"), "utf8");
    assert.ok(file.includes("KataSandi") && !file.includes(secret), file);

    const dir = (await invoke(browser, "plugin:path|resolve_directory", { directory: "APPLOCALDATA" })).value as string;
    assert.equal((await invoke(browser, "plugin:fs|mkdir", { path: "gambar", options: { baseDir: "APPLOCALDATA", recursive: true } })).ok, true);
    const written = await invoke(browser, "plugin:fs|write_file", { path: "gambar/uji", data: [...PNG], options: { baseDir: "APPLOCALDATA" } });
    assert.equal(written.ok, true, written.reason);
    const shown = await inPage<{ status: number; type: string; width: number; outside: number }>(browser, `
      const [path, webviewFile] = args;
      const m = window.__MARVOKI__;
      const answer = await fetch(m.convertFileSrc(path));
      const img = new Image();
      await new Promise((resolve, reject) => { img.onload = resolve; img.onerror = reject; img.src = m.convertFileSrc(path) + "?w=1"; });
      const outside = await fetch(m.convertFileSrc("/etc/hostname")).then((r) => r.status, () => -1);
      const webview = await fetch(m.convertFileSrc(webviewFile)).then((r) => r.status, () => -1);
      return { status: answer.status, type: answer.headers.get("content-type"), width: img.naturalWidth, outside, webview };
    `, `${dir}/gambar/uji`, `${dir}/webview/hsts-storage.sqlite`);
    // The web view's own data is denied like it is to the file plugin.
    assert.deepEqual(shown, { status: 200, type: "image/png", width: 1, outside: 403, webview: 403 });

    const denied = await invoke(browser, "plugin:fs|write_file", { path: "webview/x", data: [1], options: { baseDir: "APPLOCALDATA" } });
    assert.equal(denied.ok, false);
  }),
];
