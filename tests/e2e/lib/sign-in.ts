// The way in that most specs share: the account login, the choice of the place, and a
// cash-register session with its PIN and opening cash.
import { SEED } from "../../backend/src/store.ts";
import { choose } from "./choices.ts";
import { field } from "./find.ts";
import type { SpecContext } from "./kasus.ts";
import { tap } from "./tap.ts";
import { typeInto } from "./typing.ts";
import { dialogSettled, readsLanded, waitForPath, waitForText } from "./waits.ts";
import { once } from "./page-script.ts";

type Browser = WebdriverIO.Browser;

const MASUK_AKUN = "/modul/akun/masuk-akun";
const NAME = "Nama pengguna/Alamat surel";
const PASSWORD = "Kata sandi";
/** How often the login is typed and sent before the step gives up. */
const LOGIN_ATTEMPTS = 3;

/** Logs in, from the start page, the guide or the login page: types the login (the seeded
 *  account unless told; with `remember`, "Ingat saya" ticked) and presses "Masuk"; done once the
 *  back end has answered that login, whatever the answer. The login page fills its fields from
 *  the stored login when its own read of it is back, which on a loaded machine can come after
 *  the typing: so the fields are looked at again as "Masuk" is pressed, and a login that reached
 *  the back end otherwise than typed is typed and sent again. */
export async function signIn(t: SpecContext, who = SEED.akun.nama, password = SEED.akun.sandi,
                             { remember = false } = {}): Promise<void> {
  const { browser, backend } = t;
  const path = () => browser.execute(() => location.pathname);
  await browser.waitUntil(async () => ["/panduan", "/masuk"].includes(await path()),
                          { timeout: 20_000, interval: 200, timeoutMsg: "neither the guide nor the login page showed" });
  if ((await path()) === "/panduan") await tap(browser, "Lewati");
  await waitForPath(browser, "/masuk");
  let sent: unknown;
  for (let attempt = 1; attempt <= LOGIN_ATTEMPTS; attempt++) {
    await typeInto(browser, NAME, who);
    await typeInto(browser, PASSWORD, password);
    if (remember) {
      const box = browser.$("#ingat-saya");
      if (!(await box.isSelected())) await tap(browser, box);
    }
    if (!(await shows(browser, NAME, who)) || !(await shows(browser, PASSWORD, password))) continue;
    const since = Date.now();
    await tap(browser, "Masuk");
    const login = (await backend.waitForRequest(MASUK_AKUN, 20_000, since)).json as Record<string, unknown> | undefined;
    sent = [login?.["nama-akun-atau-alamat-surel"], login?.["kata-sandi"]];
    if (login?.["nama-akun-atau-alamat-surel"] === who && login?.["kata-sandi"] === password) return;
    // The page answers a login it could not match with a message and stays: type it again.
    await waitForPath(browser, "/masuk");
  }
  throw new Error(`the login page never sent the login typed into it (it sent ${JSON.stringify(sent)})`);
}

/** Whether the field labelled `label` shows `text` now. */
async function shows(browser: Browser, label: string, text: string): Promise<boolean> {
  return (await (await field(browser, label)).getValue()) === text;
}

/** On the place chooser, taps the seeded place. */
export async function choosePlace(t: SpecContext, ms = 15_000): Promise<void> {
  const { browser } = t;
  const place = t.backend.store.tempatSeed().nama;
  await waitForPath(browser, "/pemilihan-tempat-usaha", ms);
  await tap(browser, browser.$(`//button[.//*[normalize-space(.)="${place}"]] | //button[normalize-space(.)="${place}"]`));
  await waitForPath(browser, "/pemilihan-pengguna");
}

/** From the place chooser on: picks the seeded place and opens an admin session with `cash`. */
export async function openAdminSession(t: SpecContext, cash = 100_000): Promise<void> {
  const { browser } = t;
  await choosePlace(t);
  await readsLanded(browser);
  await tap(browser, "Masuk sebagai admin");
  await waitForPath(browser, "/masuk-admin");
  await typeInto(browser, "Nama pengguna*", SEED.admin.nama);
  await tap(browser, "Masuk");
  await enterPin(browser, SEED.admin.pin);
  await enterCash(browser, cash);
  await waitForPath(browser, "/utama", 20_000);
}

/** From the start on: logs in with the seeded account and opens an admin session; done once the
 *  cashier view shows its order panel. */
export async function toCashierView(t: SpecContext): Promise<void> {
  await signIn(t);
  await openAdminSession(t);
  await waitForText(t.browser, "Detail Pesanan", 20_000);
}

/** From the place chooser on: picks the seeded place and opens a session for the employee
 *  `nama` (seeded: Sari, Andi) with the seeded PIN and no schedule. */
export async function openEmployeeSession(t: SpecContext, nama = SEED.pegawai[0].nama, cash = 100_000): Promise<void> {
  const { browser } = t;
  const pin = SEED.pegawai.find((p) => p.nama === nama)?.pin ?? "";
  await choosePlace(t);
  await readsLanded(browser);
  await choose(browser, "Pilih pegawai *", nama);
  await tap(browser, "Masuk");
  await enterPin(browser, pin);
  await enterCash(browser, cash);
  await waitForPath(browser, "/utama", 20_000);
}

const PIN_BOX = (n: number) => `//input[@aria-label="PIN ${n}"][not(ancestor::*[@inert])]`;

/** Whether the PIN dialog is still the dialog in front: its first box is there and is what
 *  the pointer would hit. A closed dialog can linger in the page while it fades out. */
async function pinDialogInFront(browser: Browser): Promise<boolean> {
  return browser.execute(() => {
    const box = document.querySelector<HTMLInputElement>('input[aria-label="PIN 1"]');
    if (!box) return false;
    const r = box.getBoundingClientRect();
    return document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2) === box;
  });
}

/** Presses "Lanjutkan" of the PIN dialog, if it is still on the page and not closing: a tap that
 *  waited for it could meet the next dialog's "Lanjutkan" instead. */
async function pressPinButton(browser: Browser): Promise<void> {
  await browser.execute(once((x: string) => {
    const b = document.evaluate(x, document, null, XPathResult.FIRST_ORDERED_NODE_TYPE, null).singleNodeValue as HTMLElement | null;
    b?.click();
  }), `${PIN_BOX(1)}/ancestor::*[.//button[normalize-space(.)="Lanjutkan"]][1]//button[normalize-space(.)="Lanjutkan"]`);
}

/** Types the PIN into the six-box PIN dialog once it has opened, one box at a time (the first
 *  has the focus, and the page must move it on to the next box as each takes its digit), and
 *  confirms it: a sixth digit confirms by
 *  itself, a shorter PIN with "Lanjutkan". A sixth digit that the page did not take is typed
 *  again. */
export async function enterPin(browser: Browser, pin: string): Promise<void> {
  await dialogSettled(browser, "Masukkan PIN keamanan");
  const digits = pin.slice(0, 6).split("");
  const gone = (ms: number) =>
    browser.waitUntil(async () => !(await pinDialogInFront(browser)), { timeout: ms, interval: 150 }).then(() => true, () => false);
  await hasFocus(browser, "PIN 1");
  for (let i = 0; i < digits.length - 1; i++) {
    await typeInto(browser, browser.$(PIN_BOX(i + 1)), digits[i]!);
    await hasFocus(browser, `PIN ${i + 2}`);
  }
  if (digits.length < 6) {
    if (digits.length) await typeInto(browser, browser.$(PIN_BOX(digits.length)), digits.at(-1)!);
    await pressPinButton(browser);
  } else {
    const last = browser.$(PIN_BOX(6));
    await last.setValue(digits[5]!);
    if (await gone(5_000)) return;
    // Still in front: a key that was lost leaves the box empty; a full box that sent nothing is
    // confirmed with the button.
    const held = await last.getValue().catch(() => null);
    if (held === "") await last.setValue(digits[5]!);
    else if (held !== null) await pressPinButton(browser);
  }
  if (!(await gone(10_000))) throw new Error("the PIN dialog stayed open");
}

/** Waits until the field named `label` (its aria-label) has the focus: a dialog that opens puts
 *  it in its first field, and a PIN box hands it to the next as it takes its digit. */
async function hasFocus(browser: Browser, label: string, ms = 5_000): Promise<void> {
  await browser.waitUntil(async () => (await browser.execute(() => document.activeElement?.getAttribute("aria-label"))) === label,
                          { timeout: ms, interval: 100, timeoutMsg: `"${label}" did not take the focus` });
}

/** Types the amount into the cash-count dialog once it has opened (with the focus in its field),
 *  and confirms it. An empty
 *  text leaves the field empty. */
export async function enterCash(browser: Browser, amount: number | string): Promise<void> {
  await dialogSettled(browser, "Masukkan jumlah uang tunai");
  await hasFocus(browser, "Jumlah uang tunai");
  await typeInto(browser, "Jumlah uang tunai", String(amount));
  await tap(browser, "Lanjutkan");
}
