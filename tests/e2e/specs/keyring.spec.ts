// A desktop without a keyring (no Secret Service on the session bus): the sign-in still works for
// this run and the user is told once that it will not be remembered; a sale goes out with the
// session's cookies, and no file in the home holds the password or a cookie.
import { readdirSync, readFileSync, statSync } from "node:fs";
import { join } from "node:path";
import { stableId } from "../../backend/src/ids.ts";
import { SEED } from "../../backend/src/store.ts";
import { assert, openAdminSession, payOneInCash, signIn, waitForText } from "../lib/helpers.ts";
import { spec } from "../lib/kasus.ts";
import { readStore } from "../lib/store-file.ts";

const SALE = "/marvoki/utama/unggah-transaksi-produk";
const ROTI_BAKAR = stableId("produk:Roti Bakar");

/** Every regular file below dir. */
function files(dir: string): string[] {
  return readdirSync(dir, { withFileTypes: true }).flatMap((e) => {
    const path = join(dir, e.name);
    if (e.isDirectory()) return files(path);
    return e.isFile() && statSync(path).size < 64 << 20 ? [path] : [];
  });
}

export default [
  spec("without a keyring the sign-in lives for this run: one toast, a sale, nothing secret on disk", async (t) => {
    const { browser, backend } = t;
    await signIn(t, SEED.akun.nama, SEED.akun.sandi, { remember: true });
    await waitForText(browser, "Login tidak akan diingat setelah aplikasi ditutup", 5_000);
    await openAdminSession(t);

    await waitForText(browser, "Detail Pesanan", 20_000);
    await payOneInCash(browser, ROTI_BAKAR);
    await waitForText(browser, "Transaksi berhasil");

    // The calls after the login carried the cookies that the login reply set.
    const sale = backend.requests(SALE).at(-1)!;
    assert.equal(sale.status, 200);
    const cookie = String(sale.headers.cookie);
    assert.match(cookie, /^_koak=.+;_kots=\d+$/);
    const secrets = [SEED.akun.sandi, ...cookie.split(";").map((c) => c.slice(c.indexOf("=") + 1))];

    const kept = readStore(t.home);
    assert.ok(kept.Ni && kept.NiSesi, JSON.stringify(kept));
    assert.equal(kept.NamaAkunAtauAlamatSurel, SEED.akun.nama);
    for (const key of ["KataSandi", "_koak", "_kots"]) assert.ok(!(key in kept), `${key} is in json.json`);
    for (const file of files(t.home)) {
      const text = readFileSync(file).toString("latin1");
      for (const s of secrets) assert.ok(!text.includes(s), `${file} holds a secret`);
    }
  }, { keyring: false, timeoutMs: 150_000 }),
];
