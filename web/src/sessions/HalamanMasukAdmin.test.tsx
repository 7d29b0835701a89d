import { Alamat } from "../server/alamat";
import { fireEvent, screen } from "@solidjs/testing-library";
import { pasangJembatanPalsu, type JembatanPalsu } from "../testing/jembatanPalsu";
import { pasangPenyimpananPalsu, type PenyimpananPalsu } from "../testing/penyimpananPalsu";
import { HalamanMasukAdmin } from "./HalamanMasukAdmin";
import {
  akhiriUji,
  bukaHalaman,
  muatanKe,
  sampai,
  setelahAnimasi,
  tanganiApi,
  teksNotifikasi,
  type JawabanUji,
} from "../testing/halaman";

let palsu: JembatanPalsu;
let toko: PenyimpananPalsu;
let halaman: ReturnType<typeof bukaHalaman>;

function buka(kunci: Record<string, string>, pin: JawabanUji = null, sesi: JawabanUji = ["sesi-a"]) {
  palsu = pasangJembatanPalsu();
  toko = pasangPenyimpananPalsu(palsu, kunci);
  tanganiApi(palsu, { [Alamat.modul.verifikasiPin]: () => pin, [Alamat.modul.sesiMulai]: () => sesi });
  halaman = bukaHalaman(HalamanMasukAdmin, "/masuk-admin");
}

const KUNCI = { Ni: "akun-1", NiTempatUsaha: "tu-1", NiPerangkat: "dev-1" };
const kolomNama = () => screen.getByLabelText("Nama pengguna *") as HTMLInputElement;
const kotakPin = () => Array.from(document.querySelectorAll<HTMLInputElement>("#jendela #kssp"));
const tombol = (teks: string) => screen.getAllByText(teks, { selector: "button" }).at(-1)!;

async function lewatiPin(nama: string, pin: string) {
  kolomNama().value = nama;
  fireEvent.input(kolomNama());
  fireEvent.click(screen.getByText("Masuk", { selector: "button" }));
  expect(kotakPin()).toHaveLength(6);
  await setelahAnimasi();
  kotakPin().forEach((k, i) => (k.value = pin[i] ?? ""));
  fireEvent.click(tombol("Lanjutkan"));
}

describe("HalamanMasukAdmin", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(akhiriUji);

  it("puts the focus in the user-name field on the desktop", () => {
    buka(KUNCI);
    expect(document.activeElement).toBe(kolomNama());
    expect(screen.getByText("Masukkan Kredensial Admin")).toBeTruthy();
  });

  it.each<[string, string, string, JawabanUji, string]>([
    ["an empty name, told only after the PIN", "", "123456", null, "Nama pengguna tidak boleh kosong"],
    ["an empty PIN", "pemilik", "", null, "Pin tidak boleh kosong"],
    ["a refused PIN", "pemilik", "123456", "PIN admin salah", "PIN admin salah"],
  ])("%s: red toast, no cash dialog", async (_, nama, pin, jawabanPin, pesan) => {
    buka(KUNCI, jawabanPin);
    await lewatiPin(nama, pin);
    await sampai(() => expect(teksNotifikasi()).toBe(pesan));
    expect(screen.queryByLabelText("Jumlah uang tunai")).toBeNull();
    expect(muatanKe(palsu, Alamat.modul.sesiMulai)).toEqual([]);
  });

  it("Enter in the cash field pressed again while the session is opened starts one session", async () => {
    let jawab!: (v: unknown) => void;
    palsu = pasangJembatanPalsu();
    toko = pasangPenyimpananPalsu(palsu, KUNCI);
    tanganiApi(palsu, { [Alamat.modul.verifikasiPin]: () => null, [Alamat.modul.sesiMulai]: () => new Promise((r) => (jawab = r)) });
    halaman = bukaHalaman(HalamanMasukAdmin, "/masuk-admin");
    await lewatiPin("pemilik", "123456");
    await sampai(() => screen.getByLabelText("Jumlah uang tunai"));
    await setelahAnimasi();
    const kolom = screen.getByLabelText("Jumlah uang tunai") as HTMLInputElement;
    const form = kolom.closest("form")!;
    fireEvent.submit(form);
    fireEvent.keyDown(kolom, { key: "Enter" });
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
    await sampai(() => screen.getByLabelText("Jumlah uang tunai"));
    await setelahAnimasi();
    const kolom = screen.getByLabelText("Jumlah uang tunai") as HTMLInputElement;
    kolom.value = "-5";
    fireEvent.input(kolom);
    fireEvent.click(tombol("Lanjutkan"));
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
    tanganiApi(palsu, { [Alamat.modul.verifikasiPin]: () => null, [Alamat.modul.sesiMulai]: () => ["sesi-a"] });
    halaman = bukaHalaman(HalamanMasukAdmin, "/masuk-admin");
    await lewatiPin("pemilik", "123456");
    await vi.advanceTimersByTimeAsync(500);
    expect(muatanKe(palsu, Alamat.modul.verifikasiPin)).toEqual([]);
    lepas();
    await sampai(() => expect(muatanKe(palsu, Alamat.modul.verifikasiPin)).toHaveLength(1));
    expect(muatanKe(palsu, Alamat.modul.verifikasiPin)[0]).toMatchObject({ "ni-tempat-usaha": "tu-1" });
  });

  it("without a stored account the user reads back empty and the page stays", async () => {
    buka({ NiTempatUsaha: "tu-1" });
    await lewatiPin("pemilik", "123456");
    await sampai(() => screen.getByLabelText("Jumlah uang tunai"));
    await setelahAnimasi();
    fireEvent.click(tombol("Lanjutkan"));
    await sampai(() => expect(teksNotifikasi()).toBe("Sesi tidak valid"));
    expect(halaman.jalur()).toBe("/masuk-admin");
  });

  it("Escape in the PIN dialog ends the busy state", async () => {
    buka(KUNCI);
    fireEvent.click(screen.getByText("Masuk", { selector: "button" }));
    await setelahAnimasi();
    (document.activeElement as HTMLElement | null)?.blur();
    fireEvent.keyUp(document, { key: "Escape" });
    await sampai(() => expect(kotakPin()).toHaveLength(0));
    expect(screen.getByText("Masuk", { selector: "button" })).toBeTruthy();
    expect(palsu.argumen("api")).toEqual([]);
  });
});
