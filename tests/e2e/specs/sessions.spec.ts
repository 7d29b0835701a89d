// Sign-in and cash-register sessions on the real window against the local back end: the whole
// first run of a new account (guide, login with "Ingat saya", first admin, a new place with the
// region cascade and a picture, admin session), a login key handed to the login page, and an
// employee session on a schedule that is active now.
import { readFileSync } from "node:fs";
import { SEED } from "../../backend/src/store.ts";
import {
  assert, choose, enterCash, enterPin, fillForm, invoke, openedUrls, openNewRecord, pickPicture, signIn, tap, typeInto,
  waitForPath, waitForText,
} from "../lib/helpers.ts";
import { spec, type SpecContext } from "../lib/kasus.ts";
import { readStore, storeFile } from "../lib/store-file.ts";

const SESI_MULAI = "/modul/marvoki/unggah-sesi-mulai";
const UNGGAH_TEMPAT = "/marvoki/manajemen/unggah-tempat-usaha";
const MASUK_AKUN = "/modul/akun/masuk-akun";

function cookieValues(t: SpecContext): string[] {
  const header = t.backend.requests().map((r) => String(r.headers.cookie ?? "")).filter(Boolean).at(-1) ?? "";
  return header.split(";").map((c) => c.split("=").slice(1).join("=").trim()).filter((v) => v.length >= 8);
}

export default [
  spec("a new account's first run: guide, login, first admin, new place, admin session", async (t) => {
    const { browser, backend, home } = t;
    const akun = backend.store.akunSeed();
    akun.admin = null; // the account has no admin for this product yet

    await waitForPath(browser, "/panduan", 20_000);
    await tap(browser, "Lewati");
    await waitForPath(browser, "/masuk");
    await waitForText(browser, "Marvoki v0.4.3");
    await signIn(t, SEED.akun.surel, SEED.akun.sandi, { remember: true });

    // The prompt of the first admin, then the form with the PIN.
    await waitForPath(browser, "/pembuatan-admin", 20_000);
    await waitForText(browser, "Langkah Pertama Menuju Bisnis Sukses!");
    await tap(browser, browser.$('//button[.//*[normalize-space(.)="Langkah Pertama Menuju Bisnis Sukses!"]]'));
    await waitForPath(browser, "/manajemen/admin/edit");
    await typeInto(browser, "Nama pengguna *", "pemilik");
    await tap(browser, "Simpan");
    await enterPin(browser, "654321");
    await waitForPath(browser, "/pemilihan-tempat-usaha", 20_000);
    assert.deepEqual(akun.admin, { nama: "pemilik", pin: "654321" });

    const stored = readStore(home);
    assert.equal(stored.Ni, akun.ni);
    assert.equal(stored.NiPengguna, akun.ni);
    assert.equal(stored.TipePengguna, "Admin");
    assert.equal(stored.NamaAkunAtauAlamatSurel, SEED.akun.surel);
    assert.equal(stored.NiSesi, undefined);
    const raw = readFileSync(storeFile(home), "utf8");
    assert.ok(raw.includes("KataSandi"), "the remembered password is kept");
    assert.ok(!raw.includes(SEED.akun.sandi), "json.json holds the password in clear text");
    for (const v of cookieValues(t)) assert.ok(!raw.includes(v), "json.json holds a login cookie in clear text");

    // A new place with a picture and the whole region cascade.
    await openNewRecord(browser, "Tambah Tempat Usaha", "/manajemen/tempat-usaha/edit");
    await pickPicture(browser, home, "warung.png", 300, [30, 160, 90]);
    await fillForm(browser, {
      "Pilih status tempat usaha *": { option: "Aktif" },
      "Nama *": "Warung Baru",
      "Alamat surel *": "warung@contoh.id",
      "Pilih Provinsi *": { option: "Jawa Barat" },
      "Pilih Kabupaten atau Kota *": { option: "Kota Bandung" },
      "Pilih Kecamatan *": { option: "Coblong" },
      "Pilih Kelurahan atau Desa *": { option: "Dago" },
    });
    await tap(browser, "Simpan");
    await waitForPath(browser, "/pemilihan-tempat-usaha", 20_000);
    const sent = (await t.backend.waitForRequest(UNGGAH_TEMPAT, 10_000)).json as Record<string, unknown>;
    assert.equal(sent.ni, "");
    assert.equal(sent["nomor-telepon"], "");
    assert.equal(sent.tipe, "Aktif");
    assert.equal(sent["ni-wilayah"], backend.store.tempatSeed()["ni-wilayah"]); // Dago
    assert.ok(String((sent.gambar as { sumber?: string } | null)?.sumber).startsWith("iVBORw0KGgo"), "the picture is sent as PNG");
    const created = [...backend.store.tempatUsaha.values()].find((p) => p.nama === "Warung Baru");
    assert.ok(created, "the back end holds the new place");

    // The new place has no employees: the admin's way in.
    await waitForText(browser, "Warung Baru");
    await tap(browser, browser.$('//button[.//*[normalize-space(.)="Warung Baru"]]'));
    await waitForPath(browser, "/pemilihan-pengguna");
    await waitForText(browser, "Wah, belum ada pegawai nih!");
    await tap(browser, "Masuk Sebagai Admin");
    await waitForPath(browser, "/masuk-admin");
    await typeInto(browser, "Nama pengguna *", "pemilik");
    await tap(browser, "Masuk");
    await enterPin(browser, "654321");
    await enterCash(browser, 250_000);
    await waitForPath(browser, "/utama", 20_000);

    const start = (await t.backend.waitForRequest(SESI_MULAI, 10_000)).json as Record<string, unknown>;
    assert.equal(start.ni, akun.ni);
    assert.equal(start["ni-tempat-usaha"], created.ni);
    assert.equal(start.tipe, "Admin");
    assert.equal(start["ni-jadwal"], null);
    assert.equal(start["uang-tunai"], 250_000);
    assert.ok(Math.abs(Number(start.mulai) - Date.now() / 1000) < 120);
    const after = readStore(home);
    assert.equal(after.NiTempatUsaha, created.ni);
    assert.equal(after.TipePengguna, "Admin");
    assert.ok(backend.store.sesi.has(after.NiSesi ?? ""), "NiSesi names the session the back end opened");
  }, { timeoutMs: 150_000 }),

  spec("the login page takes a login key from a deep link and opens the maker's pages", async (t) => {
    const { browser, backend, home } = t;
    await waitForPath(browser, "/panduan", 20_000);
    await tap(browser, "Lewati");
    await waitForPath(browser, "/masuk");

    await tap(browser, "Metode lainnya");
    await tap(browser, "Lupa kata sandi?");
    const host = new URL(backend.url).host;
    const wanted = [
      `${backend.url}/pendaftaran?td=${encodeURIComponent(`marvoki://${host}/marvoki/masuk?km=`)}`,
      `${backend.url}/atur-ulang-kata-sandi`,
    ];
    await browser.waitUntil(async () => openedUrls(t).length >= 2, { timeout: 10_000, interval: 200,
                                                                       timeoutMsg: "the two pages were not opened" });
    assert.deepEqual(openedUrls(t).slice(-2), wanted);
    assert.equal(await browser.execute(() => location.pathname), "/masuk");

    const emit = (payload: string[]) => invoke(browser, "plugin:event|emit", { event: "deep-link://new-url", payload });
    // Not for this page: another path first, even with a good link behind it; no key at all.
    assert.ok((await emit(["marvoki://dunaro.id/marvoki/keluar?km=x", `marvoki://x/marvoki/masuk?km=${SEED.akun.kunciMasuk}`])).ok);
    assert.ok((await emit(["marvoki://dunaro.id/marvoki/masuk"])).ok);
    // Events arrive in order: the good link below is taken after the two above were passed over,
    // so the one login it makes shows that they sent nothing.
    assert.ok((await emit([`marvoki://host.lain/marvoki/masuk?km=${SEED.akun.kunciMasuk}`])).ok);
    await waitForPath(browser, "/pemilihan-tempat-usaha", 20_000); // the account has its admin
    const sent = backend.requests(MASUK_AKUN).map((r) => r.json);
    assert.deepEqual(sent, [
      { layanan: "Marvoki", "nama-akun-atau-alamat-surel": "_", "kata-sandi": "_", "kunci-masuk": SEED.akun.kunciMasuk },
    ]);
    const stored = readStore(home);
    assert.equal(stored.Ni, backend.store.akunSeed().ni);
    assert.equal(stored.NamaAkunAtauAlamatSurel, undefined);
  }),

  spec("an employee session on a schedule that is active now", async (t) => {
    const { browser, backend, home } = t;
    await waitForPath(browser, "/panduan", 20_000);
    await signIn(t);
    const place = backend.store.tempatSeed();
    await waitForPath(browser, "/pemilihan-tempat-usaha", 20_000);
    await tap(browser, browser.$(`//button[.//*[normalize-space(.)="${place.nama}"]]`));
    await waitForPath(browser, "/pemilihan-pengguna");
    await waitForText(browser, place.nama);

    // "Gudang" expired in 2025; the daily "Pagi" is active every day.
    await browser.$('//select[option[1][normalize-space(.)="Pilih jadwal"]]').waitForExist({ timeout: 15_000 });
    const labels = await browser.execute(() =>
      Array.from(Array.from(document.querySelectorAll("select")).find((s) => s.options[0]?.text === "Pilih jadwal")?.options ?? [])
        .map((o) => o.text),
    );
    assert.ok(labels.includes("Pagi (08.00) - (16.00)"), `offered: ${labels.join(", ")}`);
    assert.ok(!labels.some((l) => l.startsWith("Gudang")), `offered: ${labels.join(", ")}`);

    await choose(browser, "Pilih jadwal", "Pagi (08.00) - (16.00)");
    await choose(browser, "Pilih pegawai *", "Sari");
    await tap(browser, "Masuk");
    await enterPin(browser, "111111");
    await enterCash(browser, 75_000);
    await waitForPath(browser, "/utama", 20_000);

    const start = (await backend.waitForRequest(SESI_MULAI, 10_000)).json as Record<string, unknown>;
    const sari = [...backend.store.pegawai.values()].find((p) => p["nama-pengguna"] === "Sari");
    const pagi = [...backend.store.jadwal.values()].find((j) => j.nama === "Pagi");
    assert.equal(start.ni, sari?.ni);
    assert.equal(start["nama-pengguna"], "Sari");
    assert.equal(start.tipe, "Kasir");
    assert.equal(start["ni-jadwal"], pagi?.ni);
    assert.equal(start["uang-tunai"], 75_000);
    const stored = readStore(home);
    assert.equal(stored.NiPengguna, sari?.ni);
    assert.equal(stored.TipePengguna, "Kasir");
  }),
];
