import { fireEvent, screen } from "@solidjs/testing-library";
import { pasangJembatanPalsu, type JembatanPalsu } from "../testing/jembatanPalsu";
import { pasangPenyimpananPalsu, type PenyimpananPalsu } from "../testing/penyimpananPalsu";
import { HalamanPemilihanTempatUsaha } from "./HalamanPemilihanTempatUsaha";
import { Alamat } from "../server/alamat";

const ALAMAT_BUAT_TEMPLAT = Alamat.modul.buatTemplatTempatUsaha;
const ALAMAT_UNDUH_TEMPAT_USAHA = Alamat.manajemen.tempatUsaha.daftar;
import { GAGAL_API, akhiriUji, bukaHalaman, muatanKe, sampai, tanganiApi, teksNotifikasi, type BalasanUji } from "../testing/halaman";


let palsu: JembatanPalsu;
let toko: PenyimpananPalsu;
let halaman: ReturnType<typeof bukaHalaman>;

function buka(kunci: Record<string, string>, daftar: () => BalasanUji, templat: BalasanUji = [1]) {
  palsu = pasangJembatanPalsu();
  toko = pasangPenyimpananPalsu(palsu, kunci);
  palsu.tangani("plugin:fs|exists", () => false);
  tanganiApi(palsu, { [ALAMAT_UNDUH_TEMPAT_USAHA]: daftar, [ALAMAT_BUAT_TEMPLAT]: () => templat });
  halaman = bukaHalaman(HalamanPemilihanTempatUsaha, "/pemilihan-tempat-usaha");
}

const DUA = [
  { ni: "tu-1", nama: "Toko Satu", gambar: null },
  { ni: "tu-2", nama: "Toko Dua", gambar: null },
];

describe("HalamanPemilihanTempatUsaha", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(akhiriUji);

  it.each<[string, Record<string, string>, string]>([
    ["no stored session", {}, "/pemilihan-pengguna"],
    ["a stored session", { NiSesi: "s-1" }, "/utama"],
  ])("a card tap with %s stores the place and leads to %s, replacing the page", async (_, sesi, tujuan) => {
    buka({ Ni: "akun-1", PosisiNavigasi: "Kasir", ...sesi }, () => DUA);
    await sampai(() => screen.getByText("Toko Dua"));
    fireEvent.click(screen.getByText("Toko Dua"));
    await sampai(() => expect(halaman.jalur()).toBe(tujuan));
    expect(halaman.entriBaru()).toBe(0);
    expect(toko.entri.get("NiTempatUsaha")?.value).toEqual({ value: "tu-2" });
    expect(toko.entri.has("PosisiNavigasi")).toBe(false);
    expect(muatanKe(palsu, ALAMAT_UNDUH_TEMPAT_USAHA)).toEqual(["akun-1"]);
  });

  it("Tambah Tempat Usaha opens the form as a new history entry", async () => {
    buka({ Ni: "akun-1" }, () => DUA);
    await sampai(() => screen.getByText("Tambah Tempat Usaha"));
    fireEvent.click(screen.getByText("Tambah Tempat Usaha"));
    await sampai(() => expect(halaman.jalur()).toBe("/manajemen/tempat-usaha/edit"));
    expect(halaman.entriBaru()).toBe(1);
  });

  it("an empty list offers the form and the template; the template's success reloads the list", async () => {
    let daftar: BalasanUji = null;
    buka({ Ni: "akun-1" }, () => daftar);
    await sampai(() => screen.getByText("Wah, belum ada tempat usaha nih!"));
    daftar = DUA;
    fireEvent.click(screen.getByText("Buat dari Templat"));
    await sampai(() => screen.getByText("Toko Satu"));
    expect(muatanKe(palsu, ALAMAT_BUAT_TEMPLAT)).toEqual(["akun-1"]);
    expect(muatanKe(palsu, ALAMAT_UNDUH_TEMPAT_USAHA)).toHaveLength(2);
    expect(teksNotifikasi()).toBeNull();
  });

  it.each<[string, BalasanUji, boolean]>([
    ["null", null, true],
    ["no connection", GAGAL_API, true],
    ["a server text", "Templat dibuat sebagian", false],
  ])("a template reply of %s: toast %s", async (_, templat, toast) => {
    buka({ Ni: "akun-1" }, () => null, templat);
    await sampai(() => screen.getByText("Buat dari Templat"));
    fireEvent.click(screen.getByText("Buat dari Templat"));
    await sampai(() => expect(muatanKe(palsu, ALAMAT_BUAT_TEMPLAT)).toHaveLength(1));
    if (toast) {
      await sampai(() => expect(teksNotifikasi()).toBe("Kesalahan server, silakan coba beberapa saat lagi"));
      expect(muatanKe(palsu, ALAMAT_UNDUH_TEMPAT_USAHA)).toHaveLength(1);
    } else {
      await sampai(() => expect(muatanKe(palsu, ALAMAT_UNDUH_TEMPAT_USAHA)).toHaveLength(2));
      expect(teksNotifikasi()).toBeNull();
    }
    await sampai(() => screen.getByText("Wah, belum ada tempat usaha nih!"));
  });

  it("a failed list shows the error view", async () => {
    buka({ Ni: "akun-1" }, () => GAGAL_API);
    await sampai(() => screen.getByText("Mulai Ulang"));
  });
});
