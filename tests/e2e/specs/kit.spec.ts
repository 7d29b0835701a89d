// The kit on the real window: the red toast shows a server's answer and leaves after 2 s.
import { assert, click, field, waitForPath } from "../lib/helpers.ts";
import { spec } from "../lib/kasus.ts";

export default [
  spec("an unknown account shows the red toast, which leaves the page after 2 s", async ({ browser }) => {
    await waitForPath(browser, "/panduan", 20_000);
    await click(browser, "Lewati");
    await waitForPath(browser, "/masuk");
    await (await field(browser, "Nama pengguna/Alamat surel")).setValue("tidak-ada@contoh.id");
    await (await field(browser, "Kata sandi")).setValue("salah");
    await click(browser, "Masuk");
    const toast = () => browser.execute(() => document.getElementById("notifikasi")?.textContent ?? "");
    await browser.waitUntil(async () => (await toast()).includes("Akun tidak ditemukan"),
                            { timeout: 10_000, interval: 50, timeoutMsg: "no toast" });
    const shownAt = Date.now();
    await browser.waitUntil(async () => (await toast()) === "", { timeout: 6_000, interval: 50, timeoutMsg: "the toast stayed" });
    const shownFor = Date.now() - shownAt;
    assert.ok(shownFor > 1_200 && shownFor < 3_500, `shown for ${shownFor} ms`);
    assert.equal(await browser.execute(() => location.pathname), "/masuk");
  }),
];
