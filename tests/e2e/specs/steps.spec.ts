// The shared way in holds on a page that is slow or loses a key, as a loaded machine makes it:
// the login page's own read of the stored login coming back while the login is typed, and a
// key lost in each field from the login to the opening cash. What reaches the back end is what
// was typed.
import { SEED } from "../../backend/src/store.ts";
import { assert, openAdminSession, signIn, waitForPath } from "../lib/helpers.ts";
import { spec } from "../lib/kasus.ts";
import { once } from "../lib/page-script.ts";

const MASUK_AKUN = "/modul/akun/masuk-akun";
const VERIFIKASI_PIN = "/modul/marvoki/verifikasi-pin-pengguna";
const SESI_MULAI = "/modul/marvoki/unggah-sesi-mulai";

type Page = Window & { __MARVOKI__: { invoke(c: string, a?: Record<string, unknown>): Promise<unknown> } };

export default [
  spec("the stored login read back while the login is typed does not change what is sent", async (t) => {
    const { browser, backend } = t;
    await waitForPath(browser, "/panduan", 20_000);
    // The page's reads of the stored login are held until the password is being typed.
    await browser.execute(once(() => {
      const w = window as unknown as Page & { __dilepas?: boolean };
      let lepas: () => void = () => undefined;
      const ditahan = new Promise<void>((r) => (lepas = r));
      document.addEventListener("input", (e) => {
        if ((e.target as HTMLInputElement).type !== "password" || w.__dilepas) return;
        w.__dilepas = true;
        lepas();
      }, true);
      const asli = w.__MARVOKI__.invoke.bind(w.__MARVOKI__);
      w.__MARVOKI__.invoke = (c, a) => {
        const jawaban = asli(c, a);
        const tersimpan = c === "plugin:store|get" && ["NamaAkunAtauAlamatSurel", "KataSandi"].includes(String(a?.key));
        return tersimpan ? ditahan.then(() => jawaban) : jawaban;
      };
    }));
    await signIn(t);
    await waitForPath(browser, "/pemilihan-tempat-usaha", 20_000);
    assert.equal(await browser.execute(() => (window as unknown as { __dilepas?: boolean }).__dilepas), true,
                 "the stored login was not read back while typing");
    assert.deepEqual(backend.requests(MASUK_AKUN).map((r) => r.json), [
      { layanan: "Marvoki", "nama-akun-atau-alamat-surel": SEED.akun.nama, "kata-sandi": SEED.akun.sandi, "kunci-masuk": null },
    ]);
  }),

  spec("a key lost in each field of the way in is typed again", async (t) => {
    const { browser, backend } = t;
    await waitForPath(browser, "/panduan", 20_000);
    // The first key pressed in each of these fields does not reach it.
    const fields = ["Namapengguna/Alamatsurel", "Katasandi", "Namapengguna*", "PIN6", "Jumlahuangtunai"];
    await browser.execute(once((names: string[]) => {
      const w = window as unknown as { __hilang: string[] };
      w.__hilang = [];
      document.addEventListener("keydown", (e) => {
        const el = e.target as HTMLInputElement;
        const label = (el.getAttribute("aria-label") ?? document.querySelector(`label[for="${el.id}"]`)?.textContent ?? "").replace(/\s/g, "");
        if (!names.includes(label) || w.__hilang.includes(label)) return;
        w.__hilang.push(label);
        e.preventDefault();
      }, true);
    }), fields);
    await signIn(t);
    await openAdminSession(t, 250_000);
    assert.deepEqual((await browser.execute(() => (window as unknown as { __hilang: string[] }).__hilang)).sort(), [...fields].sort());
    const login = backend.requests(MASUK_AKUN).map((r) => r.json as Record<string, unknown>);
    assert.deepEqual(login.map((l) => [l["nama-akun-atau-alamat-surel"], l["kata-sandi"]]), [[SEED.akun.nama, SEED.akun.sandi]]);
    const pin = backend.requests(VERIFIKASI_PIN).map((r) => r.json as Record<string, unknown>);
    assert.deepEqual(pin.map((p) => [p["nama-pengguna"], p.pin]), [[SEED.admin.nama, SEED.admin.pin]]);
    const start = backend.requests(SESI_MULAI).map((r) => r.json as Record<string, unknown>);
    assert.deepEqual(start.map((s) => s["uang-tunai"]), [250_000]);
  }, { timeoutMs: 120_000 }),
];
