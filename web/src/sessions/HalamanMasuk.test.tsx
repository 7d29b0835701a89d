import { cleanup, fireEvent, screen } from "@solidjs/testing-library";
import { pasangJembatanPalsu, type JembatanPalsu } from "../testing/jembatanPalsu";
import { pasangPenyimpananPalsu, type PenyimpananPalsu } from "../testing/penyimpananPalsu";
import { HalamanMasuk } from "./HalamanMasuk";
import { kunciDariTautan } from "./masukAkun";
import { GAGAL_API, akhiriUji, bukaHalaman, mentah, sampai, tanganiApi, teksNotifikasi, type BalasanUji } from "../testing/halaman";
import { kolom, ketik } from "../testing/formulir";
import { Alamat } from "../server/alamat";

/** The event that hands a deep link to the page. */
const TAUTAN = "deep-link://new-url";

let palsu: JembatanPalsu;
let toko: PenyimpananPalsu;
let halaman: ReturnType<typeof bukaHalaman>;

/** Opens the login page; the login request is answered with `jawaban` (null: no account). */
async function buka(kunci: Record<string, string>, jawaban: BalasanUji = null) {
  palsu = pasangJembatanPalsu();
  toko = pasangPenyimpananPalsu(palsu, kunci);
  tanganiApi(palsu, { [Alamat.akun.masuk]: () => jawaban });
  palsu.tangani("plugin:app|version", () => "0.4.3");
  palsu.tangani("plugin:opener|open_url", () => null);
  halaman = bukaHalaman(HalamanMasuk, "/masuk");
  await sampai(() => expect(palsu.jumlahPendengar(TAUTAN)).toBe(1));
}

const NAMA = "Nama pengguna/Alamat surel";
const SANDI = "Kata sandi";
const kolomNama = () => kolom(NAMA);
const kolomSandi = () => kolom(SANDI);
const ingatSaya = () => document.getElementById("ingat-saya") as HTMLInputElement;

function nilaiTersimpan(kunci: string): unknown {
  return (toko.entri.get(kunci)?.value as { value?: unknown } | undefined)?.value;
}

describe("HalamanMasuk", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(akhiriUji);

  it("fills the remembered values; a remembered password ticks Ingat saya, a name alone does not", async () => {
    await buka({ NamaAkunAtauAlamatSurel: "toko@contoh.id", KataSandi: "rahasia" });
    await sampai(() => expect(kolomSandi().value).toBe("rahasia"));
    expect(kolomNama().value).toBe("toko@contoh.id");
    expect(ingatSaya().checked).toBe(true);
    cleanup();

    await buka({ NamaAkunAtauAlamatSurel: "toko@contoh.id" });
    await sampai(() => expect(kolomNama().value).toBe("toko@contoh.id"));
    expect(ingatSaya().checked).toBe(false);
  });

  it("sends the login request in its key order, empty values included", async () => {
    await buka({});
    fireEvent.submit(kolomNama().form!);
    await sampai(() => expect(palsu.argumen("api")).toHaveLength(1));
    const [api] = palsu.argumen("api");
    expect(api?.alamat).toBe("/modul/akun/masuk-akun");
    expect(JSON.stringify(api?.muatan)).toBe(
      '{"layanan":"Marvoki","nama-akun-atau-alamat-surel":"","kata-sandi":"","kunci-masuk":null}',
    );
  });

  it.each<[string, BalasanUji, string]>([
    ["no account (null)", null, "Akun tidak ditemukan"],
    ["the failure marker", GAGAL_API, "Kesalahan server, silakan coba beberapa saat lagi"],
    ["a server message", mentah(422, "Kata sandi salah"), "Kata sandi salah"],
    ["a list without ni", [{}], "Kesalahan server, silakan coba beberapa saat lagi"],
    ["a list with an empty ni", [{ ni: "" }], "Kesalahan server, silakan coba beberapa saat lagi"],
  ])("%s: red toast, password cleared, store untouched", async (_, jawaban, pesan) => {
    const awal = { NamaAkunAtauAlamatSurel: "lama", KataSandi: "sandi-lama" };
    await buka(awal, jawaban);
    await sampai(() => expect(kolomSandi().value).toBe("sandi-lama"));
    ketik(NAMA, "toko");
    ketik(SANDI, "salah");
    fireEvent.click(screen.getByText("Masuk", { selector: "button" }));
    await sampai(() => expect(teksNotifikasi()).toBe(pesan));
    expect(kolomSandi().value).toBe("");
    expect(kolomNama().value).toBe("toko");
    expect(toko.entri.has("Ni")).toBe(false);
    expect(nilaiTersimpan("NamaAkunAtauAlamatSurel")).toBe("lama");
    expect(nilaiTersimpan("KataSandi")).toBe("sandi-lama");
    expect(halaman.jalur()).toBe("/masuk");
  });

  it("a success with Ingat saya remembers name and password (protected), stores Ni and replaces the page", async () => {
    await buka({}, [{ ni: "akun-1" }]);
    ketik(NAMA, "toko@contoh.id");
    ketik(SANDI, "rahasia");
    fireEvent.click(ingatSaya());
    fireEvent.submit(kolomNama().form!);
    await sampai(() => expect(halaman.jalur()).toBe("/pembuatan-admin"));
    expect(halaman.entriBaru()).toBe(0);
    expect(nilaiTersimpan("Ni")).toBe("akun-1");
    expect(nilaiTersimpan("NamaAkunAtauAlamatSurel")).toBe("toko@contoh.id");
    expect(toko.entri.get("KataSandi")?.lindungi).toBe(true);
    expect(toko.berkas()).not.toContain("rahasia");
    expect(teksNotifikasi()).toBeNull();
  });

  it("a success without Ingat saya deletes both remembered values", async () => {
    await buka({ NamaAkunAtauAlamatSurel: "lama", KataSandi: "sandi-lama" }, [{ ni: "akun-2" }]);
    await sampai(() => expect(ingatSaya().checked).toBe(true));
    fireEvent.click(ingatSaya());
    fireEvent.submit(kolomNama().form!);
    await sampai(() => expect(halaman.jalur()).toBe("/pembuatan-admin"));
    expect(toko.entri.has("NamaAkunAtauAlamatSurel")).toBe(false);
    expect(toko.entri.has("KataSandi")).toBe(false);
    expect(nilaiTersimpan("Ni")).toBe("akun-2");
  });

  it("toggles the password's visibility", async () => {
    await buka({});
    expect(kolomSandi().type).toBe("password");
    fireEvent.click(screen.getByLabelText("Tampilkan kata sandi"));
    expect(kolomSandi().type).toBe("text");
    expect(document.querySelector("[data-ikon=mata-terbuka]")).not.toBeNull();
  });

  it.each(["https://dunaro.id", "https://dunaro.id/"])(
    "opens the registration and password-reset pages of the web site %s in the browser, and shows the version",
    async (situs) => {
      await buka({});
      palsu.settings.alamatSitus = situs;
      fireEvent.click(screen.getByText("Metode lainnya"));
      fireEvent.click(screen.getByText("Lupa kata sandi?"));
      expect(palsu.argumen("plugin:opener|open_url")).toEqual([
        { url: "https://dunaro.id/pendaftaran?td=marvoki%3A%2F%2Fdunaro.id%2Fmarvoki%2Fmasuk%3Fkm%3D" },
        { url: "https://dunaro.id/atur-ulang-kata-sandi" },
      ]);
      expect(halaman.jalur()).toBe("/masuk");
      await sampai(() => expect(screen.getByText("Marvoki v0.4.3")).toBeTruthy());
    },
  );

  it("logs in with a deep link's key: credentials _, nothing remembered, Ni stored", async () => {
    await buka({ NamaAkunAtauAlamatSurel: "lama", KataSandi: "sandi-lama" }, [{ ni: "akun-3" }]);
    palsu.kirimEvent(TAUTAN, ["marvoki://dunaro.id/marvoki/masuk?km=kunci-1"]);
    await sampai(() => expect(halaman.jalur()).toBe("/pembuatan-admin"));
    expect(JSON.stringify(palsu.argumen("api")[0]?.muatan)).toBe(
      '{"layanan":"Marvoki","nama-akun-atau-alamat-surel":"_","kata-sandi":"_","kunci-masuk":"kunci-1"}',
    );
    expect(nilaiTersimpan("Ni")).toBe("akun-3");
    expect(nilaiTersimpan("KataSandi")).toBe("sandi-lama");
    expect(halaman.entriBaru()).toBe(0);
  });

  it("a deep link that fails shows the toast; the subscription ends with the page", async () => {
    await buka({}, null);
    palsu.kirimEvent(TAUTAN, ["marvoki://x/marvoki/masuk?km=k"]);
    await sampai(() => expect(teksNotifikasi()).toBe("Akun tidak ditemukan"));
    cleanup();
    expect(palsu.jumlahPendengar(TAUTAN)).toBe(0);
  });
});

describe("kunciDariTautan", () => {
  it.each<[string, unknown, string | undefined]>([
    ["the desktop scheme", ["marvoki://dunaro.id/marvoki/masuk?km=K1"], "K1"],
    ["any host", ["marvoki://lain.contoh/marvoki/masuk?km=K2"], "K2"],
    ["the mobile app-link host", ["https://dunaro.id/marvoki/masuk?km=K3"], "K3"],
    ["a decoded key", ["marvoki://x/marvoki/masuk?km=a%20b+c"], "a b c"],
    ["an empty key", ["marvoki://x/marvoki/masuk?km="], ""],
    ["a key without =", ["marvoki://x/marvoki/masuk?km"], ""],
    ["no km", ["marvoki://x/marvoki/masuk?k=1"], undefined],
    ["a trailing slash", ["marvoki://x/marvoki/masuk/?km=1"], undefined],
    ["another path", ["marvoki://x/marvoki/keluar?km=1"], undefined],
    ["a longer path", ["marvoki://x/marvoki/masuk/lagi?km=1"], undefined],
    ["not a URL", ["bukan alamat"], undefined],
    ["only the first URL counts", ["marvoki://x/lain?km=1", "marvoki://x/marvoki/masuk?km=2"], undefined],
    ["the first of several", ["marvoki://x/marvoki/masuk?km=1", "marvoki://x/lain"], "1"],
    ["an empty list", [], undefined],
    ["not a list", "marvoki://x/marvoki/masuk?km=1", undefined],
    ["a list of non-texts", [42], undefined],
  ])("%s", (_, payload, kunci) => expect(kunciDariTautan(payload)).toBe(kunci));
});
