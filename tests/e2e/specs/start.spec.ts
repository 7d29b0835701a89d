// A fresh device: the start page routes to the guide.
import { assert, waitForPath, waitForText } from "../lib/helpers.ts";
import { spec } from "../lib/kasus.ts";

export default [
  spec("on a fresh device the start page routes to the guide", async ({ browser, backend }) => {
    await waitForPath(browser, "/panduan", 20_000);
    await waitForText(browser, "Kelola Bisnis Lebih Mudah");
    // The admin check was sent without an account and without cookies.
    const check = backend.requests("/modul/akun/cek-admin-produk").at(-1);
    assert.equal(check?.headers.cookie, "");
    assert.equal((check?.json as { ni?: string })?.ni, undefined);
  }),
];
