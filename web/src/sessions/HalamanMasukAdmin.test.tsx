import { fireEvent, screen } from "@solidjs/testing-library";
import { Alamat } from "../server/alamat";
import { ketik, kolom } from "../testing/formulir";
import {
  akhiriUji,
  bukaHalaman,
  bukaTampilan,
  muatanKe,
  sampai,
  setelahAnimasi,
  tanganiApi,
  tekanEscape,
  teksNotifikasi,
  type BalasanUji,
  type PetaApi,
} from "../testing/halaman";
import { kolomUang, kotakPin, masukkanPin, masukkanUang } from "../testing/jendelaSesi";
import { pasangJembatanPalsu, type JembatanPalsu } from "../testing/jembatanPalsu";
import { pasangPenyimpananPalsu, type PenyimpananPalsu } from "../testing/penyimpananPalsu";
import { HalamanMasukAdmin } from "./HalamanMasukAdmin";

let palsu: JembatanPalsu;
let toko: PenyimpananPalsu;
let halaman: ReturnType<typeof bukaHalaman>;

const KUNCI = { Ni: "akun-1", NiTempatUsaha: "tu-1", NiPerangkat: "dev-1" };
/** The server: the PIN accepted and a session opened, unless `api` answers otherwise. */
const server = (api: PetaApi = {}): PetaApi => ({
  [Alamat.modul.verifikasiPin]: () => null,
  [Alamat.modul.sesiMulai]: () => ["sesi-a"],
  ...api,
});

function buka(kunci: Record<string, string>, api: PetaApi = {}) {
  const t = bukaTampilan(HalamanMasukAdmin, { alamat: "/masuk-admin", kunci, api: server(api) });
  ({ palsu, toko } = t);
  halaman = t;
}

const NAMA = "Nama pengguna *";

async function lewatiPin(nama: string, pin: string) {
  ketik(NAMA, nama);
  fireEvent.click(screen.getByText("Masuk", { selector: "button" }));
  expect(kotakPin()).toHaveLength(6);
  await masukkanPin(pin);
}

describe("HalamanMasukAdmin", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(akhiriUji);

  it("puts the focus in the user-name field on the desktop", () => {
    buka(KUNCI);
    expect(document.activeElement).toBe(kolom(NAMA));
    expect(screen.getByText("Masukkan Kredensial Admin")).toBeTruthy();
  });

  it.each<[string, string, string, BalasanUji, string]>([
    ["an empty name, told only after the PIN", "", "123456", null, "Nama pengguna tidak boleh kosong"],
    ["an empty PIN", "pemilik", "", null, "Pin tidak boleh kosong"],
    ["a refused PIN", "pemilik", "123456", "PIN admin salah", "PIN admin salah"],
  ])("%s: red toast, no cash dialog", async (_, nama, pin, jawabanPin, pesan) => {
    buka(KUNCI, { [Alamat.modul.verifikasiPin]: () => jawabanPin });
    await lewatiPin(nama, pin);
    await sampai(() => expect(teksNotifikasi()).toBe(pesan));
    expect(screen.queryByLabelText("Jumlah uang tunai")).toBeNull();
    expect(muatanKe(palsu, Alamat.modul.sesiMulai)).toEqual([]);
  });

  it("Enter in the cash field pressed again while the session is opened starts one session", async () => {
    let jawab!: (v: unknown) => void;
    buka(KUNCI, { [Alamat.modul.sesiMulai]: () => new Promise((r) => (jawab = r)) });
    await lewatiPin("pemilik", "123456");
    const uang = await kolomUang();
    const form = uang.closest("form")!;
    fireEvent.submit(form);
    fireEvent.keyDown(uang, { key: "Enter" });
    fireEvent.submit(form);
    await sampai(() => expect(jawab).toBeDefined());
    fireEvent.submit(form);
    jawab(["sesi-a"]);
    await sampai(() => expect(halaman.jalur()).toBe("/utama"));
    expect(muatanKe(palsu, Alamat.modul.sesiMulai)).toHaveLength(1);
  });

  it("starts an Admin session with a short PIN and ni-jadwal null; stores the account as the user", async () => {
    buka(KUNCI);
    await lewatiPin("pemilik", "12");
    await masukkanUang("-5");
    await sampai(() => expect(halaman.jalur()).toBe("/utama"));
    expect(halaman.entriBaru()).toBe(0);
    expect(JSON.stringify(muatanKe(palsu, Alamat.modul.verifikasiPin))).toBe(
      '[{"ni":"akun-1","ni-tempat-usaha":"tu-1","nama-pengguna":"pemilik","pin":"12","tipe":"Admin"}]',
    );
    expect(muatanKe(palsu, Alamat.modul.sesiMulai)[0]).toMatchObject({
      ni: "akun-1",
      tipe: "Admin",
      perangkat: "linux-x86_64-dev-1",
      "ni-jadwal": null,
      "uang-tunai": -5,
      catatan: null,
    });
    expect(toko.entri.get("NiPengguna")?.value).toEqual({ value: "akun-1" });
    expect(toko.entri.get("TipePengguna")?.value).toEqual({ value: "Admin" });
    expect(toko.entri.get("NiSesi")?.value).toEqual({ value: "sesi-a" });
  });

  // Enter in the name field submits the form even while the spinner stands in for its button.
  it("a name changed and submitted while the PIN check runs: no second PIN dialog, the session opens for the name whose PIN passed", async () => {
    let terima!: (v: unknown) => void;
    buka(KUNCI, { [Alamat.modul.verifikasiPin]: () => new Promise((r) => (terima = r)) });
    await lewatiPin("pemilik", "123456");
    await sampai(() => expect(muatanKe(palsu, Alamat.modul.verifikasiPin)).toHaveLength(1));
    ketik(NAMA, "tamu");
    fireEvent.submit(kolom(NAMA).form!);
    await setelahAnimasi();
    expect(kotakPin()).toHaveLength(0);
    terima(null);
    await masukkanUang("0");
    await sampai(() => expect(halaman.jalur()).toBe("/utama"));
    expect(muatanKe(palsu, Alamat.modul.sesiMulai)).toEqual([expect.objectContaining({ ni: "akun-1", "nama-pengguna": "pemilik" })]);
  });

  it("a PIN entered while the stored place is still being read waits for it: the place is never sent empty", async () => {
    let lepas!: () => void;
    const tahan = new Promise<void>((r) => (lepas = r));
    palsu = pasangJembatanPalsu();
    toko = pasangPenyimpananPalsu(palsu, KUNCI);
    palsu.tangani("plugin:store|get", async (a) => {
      if (a.key === "NiTempatUsaha") await tahan;
      const e = toko.entri.get(String(a.key));
      return e ? [e.value, true] : [null, false];
    });
    tanganiApi(palsu, server());
    halaman = bukaHalaman(HalamanMasukAdmin, "/masuk-admin");
    await lewatiPin("pemilik", "123456");
    await vi.advanceTimersByTimeAsync(500);
    expect(muatanKe(palsu, Alamat.modul.verifikasiPin)).toEqual([]);
    lepas();
    await sampai(() => expect(muatanKe(palsu, Alamat.modul.verifikasiPin)).toHaveLength(1));
    expect(muatanKe(palsu, Alamat.modul.verifikasiPin)[0]).toMatchObject({ "ni-tempat-usaha": "tu-1" });
  });

  // Unlike an employee's, the admin's account is not checked before the session is sent.
  it("without a stored account the session is sent, the user reads back empty and the page stays", async () => {
    buka({ NiTempatUsaha: "tu-1" });
    await lewatiPin("pemilik", "123456");
    await masukkanUang("0");
    await sampai(() => expect(teksNotifikasi()).toBe("Sesi tidak valid"));
    expect(halaman.jalur()).toBe("/masuk-admin");
    expect(muatanKe(palsu, Alamat.modul.sesiMulai)).toEqual([expect.objectContaining({ ni: "" })]);
  });

  it("Escape in the PIN dialog ends the busy state", async () => {
    buka(KUNCI);
    fireEvent.click(screen.getByText("Masuk", { selector: "button" }));
    await setelahAnimasi();
    (document.activeElement as HTMLElement | null)?.blur();
    tekanEscape();
    await sampai(() => expect(kotakPin()).toHaveLength(0));
    expect(screen.getByText("Masuk", { selector: "button" })).toBeTruthy();
    expect(palsu.argumen("api")).toEqual([]);
  });
});
