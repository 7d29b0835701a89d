import { fireEvent, screen } from "@solidjs/testing-library";
import { Alamat } from "../server/alamat";
import { pilih, pilihan } from "../testing/formulir";
import { GAGAL_API, akhiriUji, bukaTampilan, muatanKe, sampai, teksNotifikasi, type BalasanUji } from "../testing/halaman";
import { kolomUang, kotakPin, masukkanPin, masukkanUang, tombol } from "../testing/jendelaSesi";
import type { JembatanPalsu } from "../testing/jembatanPalsu";
import type { PenyimpananPalsu } from "../testing/penyimpananPalsu";
import { HalamanPemilihanPengguna } from "./HalamanPemilihanPengguna";

const SEKARANG = new Date(2026, 0, 5, 20, 0).getTime(); // a Monday evening, local time
const jam = (h: number) => Math.floor(new Date(2026, 0, 5, h, 0).getTime() / 1000);
const JADWAL = [
  { ni: "j-pagi", nama: "Pagi", mulai: jam(8), durasi: 8 * 3600, tipe: "Harian", kadaluwarsa: 0 },
  { ni: "j-nanti", nama: "Nanti", mulai: jam(21), durasi: 3600, tipe: "Harian", kadaluwarsa: 0 },
  { ni: "j-lewat", nama: "Lewat", mulai: jam(8) - 86400 * 7, durasi: 3600, tipe: "Harian", kadaluwarsa: jam(8) },
  { ni: "j-senin", nama: "Senin", mulai: jam(6), durasi: 3600, tipe: "Mingguan", mingguan: { senin: true }, kadaluwarsa: 0 },
];
const PEGAWAI = [
  { ni: "pg-1", "nama-pengguna": "budi" },
  { ni: "pg-2", "nama-pengguna": "sari" },
];

let palsu: JembatanPalsu;
let toko: PenyimpananPalsu;
let halaman: ReturnType<typeof bukaTampilan>;

interface Opsi {
  kunci?: Record<string, string>;
  pegawai?: BalasanUji;
  jadwal?: BalasanUji;
  pin?: BalasanUji;
  sesi?: BalasanUji;
}

async function buka(o: Opsi = {}) {
  vi.setSystemTime(SEKARANG);
  halaman = bukaTampilan(HalamanPemilihanPengguna, {
    alamat: "/pemilihan-pengguna",
    kunci: o.kunci ?? { Ni: "akun-1", NiTempatUsaha: "tu-1", NiPerangkat: "dev-1" },
    api: {
      "/modul/marvoki/unduh-nama-dan-deskripsi-tempat-usaha": () => [{ nama: "Toko Satu", deskripsi: "Cabang kota" }],
      "/marvoki/manajemen/unduh-pegawai": () => (o.pegawai === undefined ? PEGAWAI : o.pegawai),
      "/marvoki/manajemen/unduh-jadwal": () => (o.jadwal === undefined ? JADWAL : o.jadwal),
      [Alamat.modul.verifikasiPin]: () => (o.pin === undefined ? null : o.pin),
      [Alamat.modul.sesiMulai]: () => (o.sesi === undefined ? ["sesi-9"] : o.sesi),
    },
  });
  ({ palsu, toko } = halaman);
  await sampai(() => screen.getByText("Toko Satu"));
}

const masuk = () => fireEvent.click(screen.getByText("Masuk", { selector: "button" }));

/** Chooses the employee `ni`, presses Masuk and enters `pin`. */
async function lewatiPin(ni: string, pin: string) {
  await pilih("Pilih pegawai *", ni);
  masuk();
  await masukkanPin(pin);
}

describe("HalamanPemilihanPengguna", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(akhiriUji);

  it("reads the profile, employees and schedules of the stored place; offers only the schedules active now", async () => {
    await buka();
    expect(screen.getByText("Cabang kota")).toBeTruthy();
    expect(muatanKe(palsu, "/modul/marvoki/unduh-nama-dan-deskripsi-tempat-usaha")).toEqual([
      { ni: "tu-1", "ni-akun": "akun-1" },
    ]);
    expect(muatanKe(palsu, "/marvoki/manajemen/unduh-pegawai")).toEqual(["tu-1"]);
    expect(muatanKe(palsu, "/marvoki/manajemen/unduh-jadwal")).toEqual(["tu-1"]);
    await sampai(() => expect(pilihan("Pilih jadwal")).toBeTruthy());
    expect(Array.from(pilihan("Pilih jadwal")!.options).map((o) => [o.value, o.text])).toEqual([
      ["", "Pilih jadwal"],
      ["j-pagi", "Pagi (08.00) - (16.00)"],
      ["j-senin", "Senin (06.00) - (07.00)"],
    ]);
    expect(Array.from(pilihan("Pilih pegawai *")!.options).map((o) => o.text)).toEqual(["Pilih pegawai *", "budi", "sari"]);
  });

  it("refuses to go on without an employee, also after choosing the first option again", async () => {
    await buka();
    masuk();
    expect(teksNotifikasi()).toBe("Belum ada pegawai yang dipilih");
    await pilih("Pilih pegawai *", "pg-1");
    await pilih("Pilih pegawai *", "");
    masuk();
    expect(kotakPin()).toHaveLength(0);
    expect(teksNotifikasi()).toBe("Belum ada pegawai yang dipilih");
  });

  it("starts a Kasir session: PIN check, cash count, SesiMulai in key order, then the keys in one write", async () => {
    await buka();
    await pilih("Pilih pegawai *", "pg-2");
    masuk();
    expect(document.querySelector("[data-memuat-tombol]")).not.toBeNull();
    await masukkanPin("4321");
    await masukkanUang("150000.50");
    await sampai(() => expect(halaman.jalur()).toBe("/utama"));
    expect(halaman.entriBaru()).toBe(0);
    expect(JSON.stringify(muatanKe(palsu, Alamat.modul.verifikasiPin))).toBe(
      '[{"ni":"pg-2","ni-tempat-usaha":"tu-1","nama-pengguna":"sari","pin":"4321","tipe":"Kasir"}]',
    );
    const [sesi] = muatanKe(palsu, Alamat.modul.sesiMulai) as Record<string, unknown>[];
    expect(JSON.stringify(sesi)).toBe(
      JSON.stringify({
        ni: "pg-2",
        "ni-tempat-usaha": "tu-1",
        "nama-pengguna": "sari",
        pin: "4321",
        tipe: "Kasir",
        perangkat: "linux-x86_64-dev-1",
        "ni-jadwal": "",
        mulai: sesi?.mulai,
        "uang-tunai": 150000,
        catatan: null,
      }),
    );
    expect(Math.abs(Number(sesi?.mulai) - Math.floor(SEKARANG / 1000))).toBeLessThanOrEqual(10);
    expect(Number.isInteger(sesi?.mulai)).toBe(true);
    expect([...toko.entri].filter(([k]) => ["NiPengguna", "TipePengguna", "NiSesi"].includes(k))).toEqual([
      ["NiPengguna", { value: { value: "pg-2" } }],
      ["TipePengguna", { value: { value: "Kasir" } }],
      ["NiSesi", { value: { value: "sesi-9" } }],
    ]);
  });

  it("sends the chosen schedule's id", async () => {
    await buka();
    await sampai(() => expect(pilihan("Pilih jadwal")).toBeTruthy());
    await pilih("Pilih jadwal", "j-pagi");
    await lewatiPin("pg-1", "111111");
    await masukkanUang("0");
    await sampai(() => expect(muatanKe(palsu, Alamat.modul.sesiMulai)).toHaveLength(1));
    expect(muatanKe(palsu, Alamat.modul.sesiMulai)[0]).toMatchObject({ "ni-jadwal": "j-pagi", "uang-tunai": 0 });
  });

  // The PIN is the chosen employee's right: what the page shows after the press is not who it was for.
  it("a choice changed while the PIN check runs: the session opens for the employee and schedule whose PIN passed", async () => {
    let terima!: (v: unknown) => void;
    await buka({ pin: new Promise((r) => (terima = r)) });
    await pilih("Pilih jadwal", "j-pagi");
    await lewatiPin("pg-1", "123456");
    await sampai(() => expect(muatanKe(palsu, Alamat.modul.verifikasiPin)).toHaveLength(1));
    await pilih("Pilih pegawai *", "pg-2");
    await pilih("Pilih jadwal", "j-senin");
    terima(null);
    await masukkanUang("10");
    await sampai(() => expect(halaman.jalur()).toBe("/utama"));
    expect(muatanKe(palsu, Alamat.modul.verifikasiPin)).toEqual([expect.objectContaining({ ni: "pg-1", "nama-pengguna": "budi" })]);
    expect(muatanKe(palsu, Alamat.modul.sesiMulai)).toEqual([
      expect.objectContaining({ ni: "pg-1", "nama-pengguna": "budi", "ni-jadwal": "j-pagi" }),
    ]);
    expect(toko.entri.get("NiPengguna")?.value).toEqual({ value: "pg-1" });
  });

  it.each<[string, Opsi, string, string]>([
    ["an empty PIN", {}, "", "Pin tidak boleh kosong"],
    ["no stored account", { kunci: { NiTempatUsaha: "tu-1" } }, "123456", "Sesi tidak valid"],
    ["a refused PIN", { pin: "PIN salah" }, "123456", "PIN salah"],
    ["no connection at the PIN check", { pin: GAGAL_API }, "123456", "Kesalahan server, silakan coba beberapa saat lagi"],
  ])("%s: red toast, busy state ended, no cash dialog", async (_, opsi, pin, pesan) => {
    await buka(opsi);
    await lewatiPin("pg-1", pin);
    await sampai(() => expect(teksNotifikasi()).toBe(pesan));
    expect(screen.queryByLabelText("Jumlah uang tunai")).toBeNull();
    expect(screen.getByText("Masuk", { selector: "button" })).toBeTruthy();
    expect(muatanKe(palsu, Alamat.modul.sesiMulai)).toEqual([]);
  });

  it.each<[string, BalasanUji, string]>([
    ["null", null, "Kesalahan server, silakan coba beberapa saat lagi"],
    ["a message", "Sesi sudah dibuka", "Sesi sudah dibuka"],
  ])("a session reply of %s stores nothing", async (_, sesi, pesan) => {
    await buka({ sesi });
    await lewatiPin("pg-1", "123456");
    await masukkanUang("10");
    await sampai(() => expect(teksNotifikasi()).toBe(pesan));
    expect(toko.entri.has("NiSesi")).toBe(false);
    expect(toko.entri.has("NiPengguna")).toBe(false);
    expect(halaman.jalur()).toBe("/pemilihan-pengguna");
  });

  // Unlike the admin's, an employee's account is checked again before the session is sent.
  it("an account gone by the cash count: red toast, busy state ended, the cash dialog stays open, nothing sent", async () => {
    await buka();
    await lewatiPin("pg-1", "123456");
    await kolomUang();
    toko.entri.delete("Ni");
    fireEvent.click(tombol("Lanjutkan"));
    await sampai(() => expect(teksNotifikasi()).toBe("Sesi tidak valid"));
    expect(screen.getByLabelText("Jumlah uang tunai")).toBeTruthy();
    expect(screen.getByText("Masuk", { selector: "button" })).toBeTruthy();
    expect(muatanKe(palsu, Alamat.modul.sesiMulai)).toEqual([]);
  });

  it("Kembali in the cash dialog ends the busy state and sends nothing", async () => {
    await buka();
    await lewatiPin("pg-1", "123456");
    await kolomUang();
    fireEvent.click(tombol("Kembali"));
    await sampai(() => expect(screen.queryByLabelText("Jumlah uang tunai")).toBeNull());
    expect(screen.getByText("Masuk", { selector: "button" })).toBeTruthy();
    expect(muatanKe(palsu, Alamat.modul.sesiMulai)).toEqual([]);
  });

  it("a failed schedule list shows its error and the session still starts, without a schedule", async () => {
    await buka({ jadwal: GAGAL_API });
    expect(pilihan("Pilih jadwal")).toBeUndefined();
    expect(screen.getByText("Mulai Ulang")).toBeTruthy();
    await lewatiPin("pg-2", "123456");
    await masukkanUang("5000");
    await sampai(() => expect(halaman.jalur()).toBe("/utama"));
    expect(muatanKe(palsu, Alamat.modul.sesiMulai)).toEqual([
      expect.objectContaining({ ni: "pg-2", "ni-tempat-usaha": "tu-1", "ni-jadwal": "", "uang-tunai": 5000 }),
    ]);
    expect(toko.entri.get("NiSesi")?.value).toEqual({ value: "sesi-9" });
  });

  // Only a missing account id is refused, and only a place id not read yet: empty ones go on.
  it("an empty stored account and place are sent as they are", async () => {
    await buka({ kunci: { Ni: "", NiTempatUsaha: "" } });
    await lewatiPin("pg-1", "123456");
    await masukkanUang("0");
    await sampai(() => expect(halaman.jalur()).toBe("/utama"));
    expect(muatanKe(palsu, Alamat.modul.verifikasiPin)).toEqual([expect.objectContaining({ "ni-tempat-usaha": "" })]);
    expect(muatanKe(palsu, Alamat.modul.sesiMulai)).toEqual([expect.objectContaining({ "ni-tempat-usaha": "" })]);
  });

  it("no employees shows the empty state, whose button leads to the admin's way in", async () => {
    halaman = bukaTampilan(HalamanPemilihanPengguna, {
      alamat: "/pemilihan-pengguna",
      api: { "/marvoki/manajemen/unduh-pegawai": () => null },
    });
    await sampai(() => screen.getByText("Wah, belum ada pegawai nih!"));
    fireEvent.click(screen.getByText("Masuk Sebagai Admin"));
    await sampai(() => expect(halaman.jalur()).toBe("/masuk-admin"));
    expect(halaman.entriBaru()).toBe(1);
  });
});
