import { cleanup } from "@solidjs/testing-library";
import { pasangJembatanPalsu, type JembatanPalsu } from "../testing/jembatanPalsu";
import { pasangPenyimpananPalsu, type PenyimpananPalsu } from "../testing/penyimpananPalsu";
import { HalamanPembuka } from "./HalamanPembuka";
import { BATAS_TANYA_IZIN } from "./izinNotifikasi";
import { GAGAL_API, akhiriUji, bukaHalaman, tanganiApi, type BalasanUji } from "../testing/halaman";
import { Alamat } from "../server/alamat";

let palsu: JembatanPalsu;
let toko: PenyimpananPalsu;

/** `cek` answers the admin check: a body, null (no admin), GAGAL_API, or a promise of one. */
function siapkan(kunci: Record<string, string>, cek: BalasanUji, izin: unknown = true) {
  palsu = pasangJembatanPalsu();
  toko = pasangPenyimpananPalsu(palsu, kunci);
  tanganiApi(palsu, { [Alamat.akun.cekAdmin]: () => cek });
  palsu.tangani("plugin:notification|is_permission_granted", () => izin);
  palsu.tangani("plugin:notification|request_permission", () => "granted");
}

let halaman: ReturnType<typeof bukaHalaman>;
function buka(kunci: Record<string, string>, cek: BalasanUji, izin: unknown = true) {
  siapkan(kunci, cek, izin);
  halaman = bukaHalaman(HalamanPembuka, "/");
}

const LENGKAP = { Ni: "akun-1", NiTempatUsaha: "tu-1", NiPengguna: "akun-1", TipePengguna: "Admin", NiSesi: "s-1" };

describe("HalamanPembuka", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(akhiriUji);

  it.each<[string, Record<string, string>, BalasanUji, string]>([
    ["no account, whatever the check says", {}, [{ a: 1 }], "/panduan"],
    ["no account and no admin", {}, null, "/panduan"],
    ["no admin, even with a place, a user and a session", LENGKAP, null, "/pembuatan-admin"],
    ["a failed check counts as an admin present", { Ni: "akun-1" }, GAGAL_API, "/pemilihan-tempat-usaha"],
    ["a server message counts as an admin present", { Ni: "akun-1" }, "Akun dibekukan", "/pemilihan-tempat-usaha"],
    ["no user", { Ni: "akun-1", NiTempatUsaha: "tu-1" }, [1], "/pemilihan-pengguna"],
    ["a user without a type", { Ni: "a", NiTempatUsaha: "t", NiPengguna: "p" }, [1], "/pemilihan-pengguna"],
    ["a type without a user", { Ni: "a", NiTempatUsaha: "t", TipePengguna: "Kasir" }, [1], "/pemilihan-pengguna"],
    ["a user and a type with no session", { ...LENGKAP, NiSesi: "" }, [1], "/utama"],
    ["everything stored", LENGKAP, [1], "/utama"],
  ])("%s → %s, replacing the start page", async (_, kunci, cek, tujuan) => {
    buka(kunci, cek);
    await vi.advanceTimersByTimeAsync(1999);
    expect(window.location.pathname).toBe("/");
    await vi.advanceTimersByTimeAsync(1);
    expect(halaman.jalur()).toBe(tujuan);
    expect(halaman.entriBaru()).toBe(0);
  });

  it("deletes PosisiNavigasi and sends the check with the account id, or without ni", async () => {
    buka({ Ni: "akun-1", PosisiNavigasi: "Produk|Kategori" }, [1]);
    await vi.advanceTimersByTimeAsync(0);
    expect(toko.entri.has("PosisiNavigasi")).toBe(false);
    const [api] = palsu.argumen("api");
    expect(api?.alamat).toBe("/modul/akun/cek-admin-produk");
    expect(JSON.stringify(api?.muatan)).toBe('{"ni":"akun-1","admin-produk":"Marvoki"}');
    cleanup();

    buka({}, [1]);
    await vi.advanceTimersByTimeAsync(0);
    expect(palsu.argumen("api")[0]?.muatan).toEqual({ "admin-produk": "Marvoki" });
  });

  it("hides the logo 1,000 ms after the reply arrives and moves on 2,000 ms after the permission step", async () => {
    let jawab!: (c: BalasanUji) => void;
    let izinkan!: (v: string) => void;
    buka(LENGKAP, new Promise<BalasanUji>((r) => (jawab = r)), false);
    palsu.tangani("plugin:notification|request_permission", () => new Promise((r) => (izinkan = r)));
    const logo = () => document.querySelector("img[alt=logo-marvoki]")?.getAttribute("data-logo");

    await vi.advanceTimersByTimeAsync(5000);
    expect(logo()).toBe("tampil");
    expect(palsu.perintah()).not.toContain("plugin:notification|is_permission_granted");

    jawab([1]);
    await vi.advanceTimersByTimeAsync(999);
    expect(logo()).toBe("tampil");
    await vi.advanceTimersByTimeAsync(1);
    expect(logo()).toBe("sembunyi");

    // The prompt stays open: nothing moves on.
    await vi.advanceTimersByTimeAsync(60_000);
    expect(window.location.pathname).toBe("/");
    izinkan("denied");
    await vi.advanceTimersByTimeAsync(1999);
    expect(window.location.pathname).toBe("/");
    await vi.advanceTimersByTimeAsync(1);
    expect(window.location.pathname).toBe("/utama");
  });

  it.each<[string, () => unknown]>([
    ["already permitted: no request", () => true],
    ["the query fails", () => Promise.reject(new Error("no service"))],
  ])("permission: %s", async (_, jawaban) => {
    buka(LENGKAP, [1]);
    palsu.tangani("plugin:notification|is_permission_granted", jawaban);
    await vi.advanceTimersByTimeAsync(2000);
    expect(window.location.pathname).toBe("/utama");
    expect(palsu.perintah()).not.toContain("plugin:notification|request_permission");
  });

  it("permission: a refused or unanswered query falls back to the request, or gives up", async () => {
    buka(LENGKAP, [1], null);
    palsu.tangani("plugin:notification|request_permission", () => Promise.reject(new Error("denied")));
    await vi.advanceTimersByTimeAsync(2000);
    expect(palsu.perintah()).toContain("plugin:notification|request_permission");
    expect(window.location.pathname).toBe("/utama");
    cleanup();

    buka(LENGKAP, [1]);
    palsu.tangani("plugin:notification|is_permission_granted", () => new Promise(() => {}));
    await vi.advanceTimersByTimeAsync(BATAS_TANYA_IZIN + 1999);
    expect(window.location.pathname).toBe("/");
    await vi.advanceTimersByTimeAsync(1);
    expect(window.location.pathname).toBe("/utama");
  });
});
