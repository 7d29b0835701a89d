// The shared steps work end to end: sign in with the seeded account and open an admin session
// with opening cash; the back end received the login, the PIN check and the session start.
import { assert, openAdminSession, openEmployeeSession, signIn } from "../lib/helpers.ts";
import { spec } from "../lib/kasus.ts";
import { readStore } from "../lib/store-file.ts";
import { SEED } from "../../backend/src/store.ts";

export default [
  spec("sign in and an admin session reach the main screen", async (t) => {
    await signIn(t);
    await openAdminSession(t, 250_000);
    const start = t.backend.requests("/modul/marvoki/unggah-sesi-mulai").at(-1)!;
    const sent = start.json as Record<string, unknown>;
    assert.equal(sent.tipe, "Admin");
    assert.equal(sent["nama-pengguna"], SEED.admin.nama);
    assert.equal(sent["uang-tunai"], 250_000);
    assert.equal(sent["ni-jadwal"], null);
    assert.equal(start.status, 200);
    const kept = readStore(t.home);
    assert.equal(kept.Ni, t.backend.store.akunSeed().ni);
    assert.equal(kept.TipePengguna, "Admin");
    assert.ok(t.backend.store.sesi.has(kept.NiSesi), "the stored session is the one the back end opened");
    // The login cookies are kept, but never in clear text.
    const cookie = String(t.backend.requests("/modul/akun/masuk-akun").at(-1)?.status);
    assert.equal(cookie, "200");
    const koak = t.backend.requests("/modul/marvoki/unggah-sesi-mulai").at(-1)!.headers.cookie as string;
    assert.match(koak, /^_koak=.+;_kots=\d+$/);
    const raw = JSON.stringify(kept);
    assert.ok(!raw.includes(koak.split(";")[0].slice("_koak=".length)), "the session cookie is not in json.json in clear text");
  }),
  spec("sign in and an employee session reach the main screen", async (t) => {
    await signIn(t);
    await openEmployeeSession(t, "Andi", 50_000);
    const sent = t.backend.requests("/modul/marvoki/unggah-sesi-mulai").at(-1)!.json as Record<string, unknown>;
    assert.equal(sent.tipe, "Kasir");
    assert.equal(sent["nama-pengguna"], "Andi");
    assert.equal(sent["ni-jadwal"], "");
    assert.equal(sent["uang-tunai"], 50_000);
    assert.equal(readStore(t.home).TipePengguna, "Kasir");
  }),
];
