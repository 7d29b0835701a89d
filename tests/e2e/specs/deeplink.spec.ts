// A second start of the program hands its arguments to the running one: a marvoki: login link
// signs in while the login page is shown; the second process always ends with code 0.
import { spawnSync } from "node:child_process";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { SEED } from "../../backend/src/store.ts";
import { programPath } from "../lib/build.ts";
import { assert, tap, waitForPath } from "../lib/helpers.ts";
import { spec } from "../lib/kasus.ts";

const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..", "..");
const program = process.env.MARVOKI_E2E_PROGRAM || programPath(root);

// Starts the program again in the spec's session (same user folders, no display needed).
function secondStart(home: string, args: string[]): number | null {
  const run = spawnSync(program, args, {
    env: { PATH: process.env.PATH ?? "/usr/bin:/bin", HOME: home, XDG_RUNTIME_DIR: join(home, "run"),
           DBUS_SESSION_BUS_ADDRESS: "disabled:" },
    timeout: 20_000,
  });
  return run.status;
}

export default [
  spec("a second start with a login link signs in on the login page and ends with code 0", async ({ browser, backend, home }) => {
    await waitForPath(browser, "/panduan", 20_000);
    await tap(browser, "Lewati");
    await waitForPath(browser, "/masuk");

    assert.equal(secondStart(home, []), 0);
    assert.equal(secondStart(home, ["https://dunaro.id/marvoki/masuk?km=x"]), 0);
    assert.equal(secondStart(home, ["marvoki://x/marvoki/masuk?km=a", "kedua"]), 0);
    assert.equal(await browser.execute(() => location.pathname), "/masuk");

    // Hand-overs are taken in order: the one login below shows that those above sent nothing.
    assert.equal(secondStart(home, [`marvoki://dunaro.id/marvoki/masuk?km=${SEED.akun.kunciMasuk}`]), 0);
    await waitForPath(browser, "/pemilihan-tempat-usaha", 20_000);
    const sent = backend.requests("/modul/akun/masuk-akun").map((r) => (r.json as Record<string, string>)["kunci-masuk"]);
    assert.deepEqual(sent, [SEED.akun.kunciMasuk]);
  }),
];
