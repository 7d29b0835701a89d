// The program reaches the test back end: `api` over HTTPS with the test CA, the page's server
// client on a 401 that expires the session, and the page's own probe and picture requests.
import { assert, inPage, invoke, waitForPath } from "../lib/helpers.ts";
import { spec } from "../lib/kasus.ts";
import { readStore, seedStore } from "../lib/store-file.ts";
import { SEED } from "../../backend/src/store.ts";
import { stableId } from "../../backend/src/ids.ts";

const login = { layanan: "Marvoki", "nama-akun-atau-alamat-surel": SEED.akun.surel, "kata-sandi": SEED.akun.sandi, "kunci-masuk": null };

export default [
  spec("api reaches the back end over HTTPS and maps its replies", async (t) => {
    const { browser, backend } = t;
    const r = await invoke(browser, "api", { alamat: "/modul/akun/masuk-akun", muatan: login, kuki: "" });
    assert.ok(r.ok, r.reason);
    const reply = r.value as { body: { ni: string }[]; header: [string, string][]; status: number };
    assert.equal(reply.status, 200);
    assert.equal(reply.body[0].ni, backend.store.akunSeed().ni);
    assert.deepEqual(reply.header.map(([n, v]) => [n, v.split("=")[0]]), [["set-cookie", "_koak"], ["set-cookie", "_kots"]]);

    const sent = backend.requests("/modul/akun/masuk-akun").at(-1)!;
    assert.equal(sent.method, "POST");
    assert.equal(sent.headers.cookie, "");
    assert.equal(sent.headers["content-type"], "application/json");
    // Compact JSON with its keys in ascending order.
    assert.equal(sent.body, JSON.stringify(Object.fromEntries(Object.entries(login).sort(([a], [b]) => (a < b ? -1 : 1)))));

    const wrong = await invoke(browser, "api", { alamat: "/modul/akun/masuk-akun", muatan: {}, kuki: "" });
    assert.equal((wrong.value as { status: number }).status, 422);
    assert.equal(typeof (wrong.value as { body: unknown }).body, "string");
    assert.deepEqual(await invoke(browser, "api", { alamat: "/tidak-ada", kuki: "" }), { ok: true, value: "G" });
    backend.addFault({ match: "/modul/akun/masuk-akun", kind: "drop", times: 1 });
    assert.deepEqual(await invoke(browser, "api", { alamat: "/modul/akun/masuk-akun", muatan: login, kuki: "" }),
                     { ok: true, value: "API tidak dapat diakses (1)" });
  }),

  spec("a 401 that expires _koak logs the account out on the device", async (t) => {
    // The stored account has no live session on the server: the start page's admin check gets 401.
    await waitForPath(t.browser, "/panduan", 20_000);
    const check = t.backend.requests("/modul/akun/cek-admin-produk").at(-1);
    assert.equal(check?.status, 401);
    const kept = readStore(t.home);
    for (const key of ["Ni", "NiTempatUsaha", "NiPengguna", "TipePengguna", "NiSesi"]) assert.equal(kept[key], undefined, key);
    assert.equal(kept.NiPerangkat, "linux-uji");
  }, {
    prepare: ({ home }) => seedStore(home, {
      NiPerangkat: "linux-uji", Ni: stableId("akun"), NiTempatUsaha: stableId("tempat:kopi-senja"),
      NiPengguna: stableId("akun"), TipePengguna: "Admin", NiSesi: "sesi-lama",
    }),
  }),

  spec("the page's probe and picture requests reach the back end", async (t) => {
    const { browser, backend } = t;
    const id = backend.store.tempatSeed().gambar!.sumber;
    const seen = await inPage<{ probe: number; type: string; size: number }>(browser, `
      const s = window.__MARVOKI__.settings;
      const probe = await fetch(s.alamatServer);
      const pic = await fetch(s.alamatGambar + "?s=" + args[0] + "&l=256");
      const blob = await pic.blob();
      return { probe: probe.status, type: blob.type, size: blob.size };
    `, id);
    assert.equal(seen.probe, 200);
    assert.equal(seen.type, "image/png");
    assert.equal(seen.size, backend.store.gambar.get(id)!.length);
    assert.ok(backend.requests("/").some((r) => r.method === "GET"));
    assert.ok(backend.requests("/gambar/").some((r) => r.url.endsWith(`?s=${id}&l=256`)));
  }),
];
