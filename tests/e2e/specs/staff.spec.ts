// Staff on the real window against the local back end: a new employee with a PIN, a weekly
// schedule naming them on the month calendar, edited into a shift over midnight, and then a
// Kasir session as that employee with that PIN on that schedule.
import {
  assert, choose, chooseInMenu, choosePosition, enterCash, enterPin, field, fillForm, openAdminSession, openNewRecord, pick,
  readsLanded, signIn, tap, typeInto, waitForPath, waitForText,
} from "../lib/helpers.ts";
import { spec } from "../lib/kasus.ts";
import { readStore } from "../lib/store-file.ts";

type Browser = WebdriverIO.Browser;

const UNGGAH_PEGAWAI = "/marvoki/manajemen/unggah-pegawai";
const UNGGAH_JADWAL = "/marvoki/manajemen/unggah-jadwal";
const SESI_MULAI = "/modul/marvoki/unggah-sesi-mulai";
const PIN = "654321";

/** The page's own today: year, month (0 = January), day, weekday (0 = Sunday), and yesterday as a date field's text. */
async function today(browser: Browser): Promise<{ y: number; m: number; d: number; wd: number; yesterday: string }> {
  return browser.execute(() => {
    const t = new Date();
    const k = new Date(t.getFullYear(), t.getMonth(), t.getDate() - 1);
    const two = (n: number) => String(n).padStart(2, "0");
    return {
      y: t.getFullYear(), m: t.getMonth(), d: t.getDate(), wd: t.getDay(),
      yesterday: `${k.getFullYear()}-${two(k.getMonth() + 1)}-${two(k.getDate())}`,
    };
  });
}

/** The days of the shown month whose cell shows a box of `name`. */
const daysShowing = (browser: Browser, name: string) =>
  browser.execute((n: string) => [...document.querySelectorAll("[data-tanggal]")]
    .filter((c) => [...c.querySelectorAll("[data-kotak-jadwal]")].some((b) => b.textContent?.includes(n)))
    .map((c) => Number(c.getAttribute("data-tanggal"))), name);

const panelCards = (browser: Browser) =>
  browser.execute(() => [...document.querySelectorAll("[data-detail-jadwal] button")].map((b) => b.textContent ?? ""));

const monthShown = (browser: Browser) =>
  browser.execute(() => document.querySelector('[aria-label="Bulan berikutnya"]')?.parentElement?.textContent ?? "");

/** Waits until no dialog is on the page, a closed one having faded out too. */
async function dialogsClosed(browser: Browser): Promise<void> {
  // Until a closed dialog has faded out, its fields are still on the page beside the next one's.
  await browser.waitUntil(async () => browser.execute(() => !document.querySelector("#jendela [data-lapisan]")),
                          { timeout: 15_000, interval: 150, timeoutMsg: "a dialog stayed on the page" });
}

export default [
  spec("an employee with a PIN, a weekly schedule over midnight on the calendar, then a Kasir session as them", async (t) => {
    const { browser, backend, home } = t;
    await signIn(t);
    await openAdminSession(t);

    // A new employee: position, name, e-mail, telephone, then the PIN.
    await choosePosition(browser, "Pegawai", "Daftar Pegawai");
    await waitForText(browser, "Sari");
    await openNewRecord(browser, "Tambah Pegawai", "/manajemen/pegawai/edit");
    await waitForText(browser, "Tambah Pegawai");
    await fillForm(browser, {
      "Pilih posisi pegawai *": { option: "Kasir" },
      "Nama*": "Dewi",
      "Alamat surel*": "dewi@contoh.id",
      "Nomor telepon": "0812",
    });
    await tap(browser, "Simpan");
    await enterPin(browser, PIN);
    await waitForPath(browser, "/utama");
    await waitForText(browser, "Dewi");
    const sentEmployee = (await backend.waitForRequest(UNGGAH_PEGAWAI, 10_000)).json as Record<string, unknown>;
    assert.deepEqual(sentEmployee, {
      "alamat-surel": "dewi@contoh.id", ni: "", "ni-tempat-usaha": backend.store.tempatSeed().ni,
      "nama-pengguna": "Dewi", "nomor-telepon": "0812", pin: PIN, tipe: "Kasir",
    });
    const dewi = [...backend.store.pegawai.values()].find((p) => p["nama-pengguna"] === "Dewi");
    assert.ok(dewi, "the employee was not stored");

    // A weekly schedule from yesterday, Monday to Friday and today's weekday, naming Dewi.
    const now = await today(browser);
    await choosePosition(browser, "Pegawai", "Jadwal");
    await waitForText(browser, "Detail Jadwal");
    await tap(browser, browser.$('button[aria-label="Tambah jadwal"]'));
    await waitForText(browser, "Edit Jadwal");
    await typeInto(browser, "Nama*", "Shift Dewi");
    await pick(browser, "Jam mulai*", "08:00");
    await pick(browser, "Jam selesai*", "16:00");
    await choose(browser, "Pilih tipe jadwal *", "Mingguan");
    const dayLabel = ["Minggu", "Senin", "Selasa", "Rabu", "Kamis", "Jumat", "Sabtu"][now.wd]!;
    if (now.wd === 0 || now.wd === 6) await tap(browser, browser.$(`//label[normalize-space(.)="${dayLabel}"]//input`));
    await pick(browser, "Tanggal mulai*", now.yesterday);
    await tap(browser, "Pegawai");
    await waitForText(browser, "Pilih Pegawai");
    await tap(browser, browser.$('//*[@data-kolom="Pilihan"]//button[normalize-space(.)="Dewi"]'));
    await (await browser.$('//*[@data-kolom="Dipilih"]//button[normalize-space(.)="Dewi"]')).waitForExist({ timeout: 5_000 });
    await tap(browser, "Lanjutkan");
    await browser.waitUntil(async () => (await browser.execute(() => document.querySelector("[data-jumlah-pegawai]")?.textContent)) === "1",
                            { timeout: 10_000, interval: 150, timeoutMsg: "the employee count never read 1" });
    await tap(browser, "Simpan");
    await dialogsClosed(browser);

    const saved = [...backend.store.jadwal.values()].find((j) => j.nama === "Shift Dewi");
    assert.ok(saved, "the schedule was not stored");
    assert.deepEqual([saved["relasi-pegawai"], saved.durasi, saved.tipe, saved.kadaluwarsa], [[dewi.ni], 28_800, "Mingguan", 0]);

    // Its days this month: from yesterday on, Monday to Friday and today's weekday.
    const first = now.d > 1 ? now.d - 1 : 1; // on the 1st, yesterday lies in the month before
    const inMonth = new Date(Date.UTC(now.y, now.m + 1, 0)).getUTCDate();
    const expected = Array.from({ length: inMonth }, (_, i) => i + 1).filter((d) => {
      const wd = new Date(Date.UTC(now.y, now.m, d)).getUTCDay();
      return d >= first && ((wd >= 1 && wd <= 5) || wd === now.wd);
    });
    await browser.waitUntil(async () => JSON.stringify(await daysShowing(browser, "Shift Dewi")) === JSON.stringify(expected),
                            { timeout: 15_000, interval: 200, timeoutMsg: `the schedule's days are not ${JSON.stringify(expected)}` });
    await browser.waitUntil(async () => (await panelCards(browser)).some((c) => c.includes("Shift Dewi") && c.includes("08.00 - 16.00") && c.includes("∞")),
                            { timeout: 10_000, interval: 200, timeoutMsg: "today's panel has no card of the schedule" });

    // Edited into a shift over midnight from its card.
    await tap(browser, browser.$('//*[@data-detail-jadwal]//button[contains(., "Shift Dewi")]'));
    await browser.waitUntil(async () => (await (await field(browser, "Jam mulai*")).getValue()) === "08:00",
                            { timeout: 15_000, interval: 150, timeoutMsg: "the editor never showed the stored start time" });
    await pick(browser, "Jam mulai*", "22:00");
    await pick(browser, "Jam selesai*", "06:00");
    await tap(browser, "Simpan");
    await dialogsClosed(browser);
    await browser.waitUntil(async () => (await panelCards(browser)).some((c) => c.includes("Shift Dewi") && c.includes("22.00 - 06.00")),
                            { timeout: 15_000, interval: 200, timeoutMsg: "the card never showed 22.00 - 06.00" });
    const boxes = await browser.execute(() => [...document.querySelectorAll("[data-kotak-jadwal]")]
      .filter((b) => b.textContent?.includes("Shift Dewi")).map((b) => b.textContent));
    assert.ok(boxes.length > 0 && boxes.every((b) => b?.endsWith("22.00 - 06.00")), JSON.stringify(boxes));
    assert.deepEqual(await daysShowing(browser, "Shift Dewi"), expected);
    const edited = [...backend.store.jadwal.values()].filter((j) => j.nama === "Shift Dewi");
    assert.deepEqual(edited.map((j) => [j.ni, j.durasi]), [[saved.ni, -57_600]]);
    assert.equal(backend.requests(UNGGAH_JADWAL).length, 2);

    // The month stepper by keyboard: Enter on plus, Space on minus.
    const names = await browser.execute((y: number, m: number) =>
      [m, m + 1].map((x) => new Date(y, x, 1).toLocaleDateString("id-ID", { month: "long" })), now.y, now.m);
    await browser.execute(() => (document.querySelector('[aria-label="Bulan berikutnya"]') as HTMLElement).focus());
    await browser.keys(["Enter"]);
    await browser.waitUntil(async () => (await monthShown(browser)).includes(names[1]!), { timeout: 5_000, timeoutMsg: "Enter did not move on a month" });
    await browser.execute(() => (document.querySelector('[aria-label="Bulan sebelumnya"]') as HTMLElement).focus());
    await browser.keys([" "]);
    await browser.waitUntil(async () => (await monthShown(browser)).includes(names[0]!), { timeout: 5_000, timeoutMsg: "Space did not go back a month" });

    // The admin session ends; Dewi opens a Kasir session on her schedule with her PIN.
    await chooseInMenu(browser, "Keluar", "Akhiri Sesi");
    await enterCash(browser, 100_000);
    await waitForPath(browser, "/pemilihan-pengguna");
    await readsLanded(browser);
    await choose(browser, "Pilih jadwal", "Shift Dewi (22.00) - (06.00)");
    await choose(browser, "Pilih pegawai *", "Dewi");
    await tap(browser, "Masuk");
    await enterPin(browser, PIN);
    await enterCash(browser, 50_000);
    await waitForPath(browser, "/utama", 20_000);
    const start = backend.requests(SESI_MULAI).at(-1);
    assert.equal(start?.status, 200);
    const sent = start?.json as Record<string, unknown>;
    assert.deepEqual([sent.ni, sent["nama-pengguna"], sent.pin, sent.tipe, sent["ni-jadwal"]], [dewi.ni, "Dewi", PIN, "Kasir", saved.ni]);
    const kept = readStore(home);
    assert.deepEqual([kept.NiPengguna, kept.TipePengguna], [dewi.ni, "Kasir"]);
  }, { timeoutMs: 180_000 }),
];
