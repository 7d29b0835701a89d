import { Alamat } from "../server/alamat";
import { fireEvent, screen } from "@solidjs/testing-library";
import { pasangJembatanPalsu, type JembatanPalsu } from "../testing/jembatanPalsu";
import { pasangPenyimpananPalsu, type PenyimpananPalsu } from "../testing/penyimpananPalsu";
import { FormulirAdmin } from "./FormulirAdmin";
import { HalamanPembuatanAdmin } from "./HalamanPembuatanAdmin";
import {
  GAGAL_API,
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

function siapkan(kunci: Record<string, string>, peta: Record<string, () => JawabanUji>) {
  palsu = pasangJembatanPalsu();
  toko = pasangPenyimpananPalsu(palsu, kunci);
  tanganiApi(palsu, peta);
}

const kotakPin = () => Array.from(document.querySelectorAll<HTMLInputElement>("#jendela #kssp"));

/** Enters `pin` in the open PIN dialog and presses Lanjutkan. */
function masukkanPin(pin: string) {
  kotakPin().forEach((k, i) => (k.value = pin[i] ?? ""));
  fireEvent.click(screen.getByText("Lanjutkan"));
}

// The dialogs' animations run on the timers.
beforeEach(() => vi.useFakeTimers());
afterEach(akhiriUji);

describe("HalamanPembuatanAdmin", () => {

  it.each<[string, JawabanUji]>([
    ["a list", [{ ni: "admin-1" }]],
    ["the failure marker", GAGAL_API],
    ["a server message", "Akun dibekukan"],
  ])("%s leads on to the place chooser without the prompt", async (_, cek) => {
    siapkan({ Ni: "akun-1" }, { "/modul/akun/cek-admin-produk": () => cek });
    halaman = bukaHalaman(HalamanPembuatanAdmin, "/pembuatan-admin");
    await sampai(() => expect(halaman.jalur()).toBe("/pemilihan-tempat-usaha"));
    expect(halaman.entriBaru()).toBe(0);
    expect(muatanKe(palsu, "/modul/akun/cek-admin-produk")).toEqual([{ ni: "akun-1", "admin-produk": "Marvoki" }]);
  });

  it.each<[string, JawabanUji]>([
    ["null", null],
    ["an empty list", []],
  ])("%s shows the prompt, whose tap opens the form as a new entry", async (_, cek) => {
    siapkan({ Ni: "akun-1" }, { "/modul/akun/cek-admin-produk": () => cek });
    halaman = bukaHalaman(HalamanPembuatanAdmin, "/pembuatan-admin");
    await sampai(() => screen.getByText("Langkah Pertama Menuju Bisnis Sukses!"));
    fireEvent.click(screen.getByText("Langkah Pertama Menuju Bisnis Sukses!"));
    await sampai(() => expect(halaman.jalur()).toBe("/manajemen/admin/edit"));
    expect(halaman.entriBaru()).toBe(1);
  });
});

describe("FormulirAdmin", () => {

  function buka(kunci: Record<string, string>, unggah: JawabanUji = null) {
    siapkan(kunci, { [Alamat.akun.unggahAdmin]: () => unggah });
    halaman = bukaHalaman(FormulirAdmin, "/manajemen/admin/edit");
  }
  function ketikNama(nama: string) {
    const el = screen.getByLabelText("Nama pengguna *") as HTMLInputElement;
    el.value = nama;
    fireEvent.input(el);
  }

  it.each<[string, Record<string, string>, string, string, JawabanUji, string]>([
    ["no account", {}, "admin", "123456", null, "Sesi tidak valid"],
    ["an empty name, asked only after the PIN", { Ni: "akun-1" }, "", "123456", null, "Nama pengguna tidak boleh kosong"],
    ["an empty PIN", { Ni: "akun-1" }, "admin", "", null, "Pin tidak boleh kosong"],
    ["a server message", { Ni: "akun-1" }, "admin", "123456", "Nama sudah dipakai", "Nama sudah dipakai"],
    ["no connection", { Ni: "akun-1" }, "admin", "123456", GAGAL_API, "Kesalahan server, silakan coba beberapa saat lagi"],
  ])("%s: red toast, the form keeps its values", async (_, kunci, nama, pin, unggah, pesan) => {
    buka(kunci, unggah);
    ketikNama(nama);
    fireEvent.click(screen.getByText("Simpan"));
    expect(kotakPin()).toHaveLength(6);
    expect(document.querySelector("[data-memuat-tombol]")).not.toBeNull();
    await setelahAnimasi();
    masukkanPin(pin);
    await sampai(() => expect(teksNotifikasi()).toBe(pesan));
    await sampai(() => expect(kotakPin()).toHaveLength(0));
    expect(screen.getByText("Simpan")).toBeTruthy();
    expect((screen.getByLabelText("Nama pengguna *") as HTMLInputElement).value).toBe(nama);
    expect(toko.entri.has("NiPengguna")).toBe(false);
  });

  // An empty stored account id is still an account id: only a missing one is refused.
  it.each(["akun-1", ""])("with the stored account %j: sends a short PIN as it is and stores the account as Admin with no session", async (ni) => {
    buka({ Ni: ni }, null);
    ketikNama("pemilik");
    fireEvent.submit(screen.getByLabelText("Nama pengguna *").closest("form")!);
    await setelahAnimasi();
    masukkanPin("123");
    await sampai(() => expect(halaman.jalur()).toBe("/pemilihan-tempat-usaha"));
    expect(halaman.entriBaru()).toBe(0);
    expect(JSON.stringify(muatanKe(palsu, Alamat.akun.unggahAdmin))).toBe(
      `[{"ni":"${ni}","admin-produk":"Marvoki","nama-pengguna":"pemilik","pin":"123"}]`,
    );
    expect(toko.entri.get("NiPengguna")?.value).toEqual({ value: ni });
    expect(toko.entri.get("TipePengguna")?.value).toEqual({ value: "Admin" });
    expect(toko.entri.has("NiSesi")).toBe(false);
  });

  it("Kembali in the PIN dialog ends the busy state and sends nothing", async () => {
    buka({ Ni: "akun-1" });
    fireEvent.click(screen.getByText("Simpan"));
    await setelahAnimasi();
    fireEvent.click(screen.getAllByText("Kembali").at(-1)!);
    await sampai(() => expect(kotakPin()).toHaveLength(0));
    expect(screen.getByText("Simpan")).toBeTruthy();
    expect(palsu.argumen("api")).toEqual([]);
  });
});
