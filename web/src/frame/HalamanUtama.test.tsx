import { cleanup, fireEvent, render, screen } from "@solidjs/testing-library";
import { Route, Router } from "@solidjs/router";
import { pasangJembatanPalsu, type JembatanPalsu } from "../testing/jembatanPalsu";
import { pasangPenyimpananPalsu, type PenyimpananPalsu } from "../testing/penyimpananPalsu";
import { GAGAL_API, mentah, muatanKe, tanganiApi, tekanEscape, type PetaApi } from "../testing/halaman";

// Each view stands in as a marker that shows its properties, so the table is tested apart from
// the views themselves. A view is exported under its module's name; the markers are in place
// before the page, and so the table, is imported.
const TAMPILAN = [
  "../cashier/TampilanKasir",
  "../reports/TampilanRingkasan",
  "../catalogue/TampilanKategori",
  "../catalogue/TampilanVarian",
  "../catalogue/TampilanDaftarProduk",
  "../inventory/TampilanPenyedia",
  "../inventory/TampilanBahanBaku",
  "../inventory/TampilanTransaksiStok",
  "../schedules/TampilanJadwal",
  "../staff/TampilanDaftarPegawai",
  "../printer/TampilanPerangkat",
  "./TampilanInformasi",
];
const penanda = (nama: string) => (props: Record<string, unknown>) => {
  const el = document.createElement("p");
  el.dataset.view = nama;
  el.textContent = JSON.stringify({ ...props });
  return el;
};
for (const modul of TAMPILAN) {
  const nama = modul.slice(modul.lastIndexOf("/") + 1);
  vi.doMock(modul, () => ({ [nama]: penanda(nama) }));
}
const { HalamanUtama } = await import("./HalamanUtama");

const PROFIL = "/modul/marvoki/unduh-nama-dan-deskripsi-tempat-usaha";
const PENGGUNA = "/marvoki/utama/unduh-pengguna";
const SESI_SELESAI = "/modul/marvoki/unggah-sesi-selesai";

const TERSIMPAN = {
  NiPerangkat: "perangkat-1",
  Ni: "akun-1",
  NiTempatUsaha: "tempat-1",
  NiPengguna: "pengguna-1",
  TipePengguna: "Admin",
  NiSesi: "sesi-1",
};

let palsu: JembatanPalsu;
let simpan: PenyimpananPalsu;
let fetchPalsu: ReturnType<typeof vi.fn>;
let jawaban: PetaApi;

function siapkan(tersimpan: Record<string, string> = {}, os?: { platform: string }) {
  palsu = pasangJembatanPalsu(os ? { os } : {});
  simpan = pasangPenyimpananPalsu(palsu, { ...TERSIMPAN, ...tersimpan });
  jawaban = {
    [PROFIL]: () => [{ nama: "Kopi Senja", deskripsi: "Kedai" }],
    [PENGGUNA]: () => [{ tipe: "Admin", "nama-pengguna": "Budi" }],
    [SESI_SELESAI]: () => mentah(200, null),
  };
  tanganiApi(palsu, jawaban);
  palsu.tangani("plugin:keep-screen-on|keep_screen_on", () => null);
}

const halaman = (nama: string) => () => <p data-halaman={nama} />;

async function buka() {
  window.history.replaceState(null, "", "/utama");
  const panjang = window.history.length;
  render(() => (
    <Router>
      <Route path="/utama" component={HalamanUtama} />
      <Route path="/pemilihan-pengguna" component={halaman("pemilihan-pengguna")} />
      <Route path="/masuk" component={halaman("masuk")} />
      <Route path="/manajemen/tempat-usaha/edit" component={halaman("tempat-usaha")} />
    </Router>
  ));
  await vi.advanceTimersByTimeAsync(0);
  return { entriBaru: () => window.history.length - panjang };
}

const nilai = (kunci: string) => (simpan.entri.get(kunci)?.value as { value?: string } | undefined)?.value;
const judul = () => document.querySelector("[data-judul]")?.textContent;
const tampilan = () => document.querySelector("[data-view]");
const koneksi = () => document.querySelector("[data-koneksi]")?.getAttribute("data-koneksi");
const tombol = (nama: string) => screen.getByRole("button", { name: nama });
const tombolPengguna = () => document.querySelector("[data-pengguna]")!.closest("button")!;
const animasi = () => vi.advanceTimersByTimeAsync(1000);
const muatanApi = (alamat: string) => muatanKe(palsu, alamat);

async function pilihDariMenu(...taps: string[]) {
  fireEvent.click(tombolPengguna());
  await animasi();
  for (const t of taps) fireEvent.click(tombol(t));
}

describe("HalamanUtama", () => {
  beforeEach(() => {
    vi.useFakeTimers();
    document.body.innerHTML = '<div id="jendela"></div><div id="memuat"></div>';
    fetchPalsu = vi.fn(() => Promise.resolve(new Response("ok", { status: 200 })));
    vi.stubGlobal("fetch", fetchPalsu);
  });
  afterEach(async () => {
    cleanup();
    await animasi();
    vi.useRealTimers();
    vi.unstubAllGlobals();
  });

  it("reads the profile and the user once with the stored ids, opens on Kasir and stores it", async () => {
    siapkan();
    await buka();
    expect(muatanApi(PROFIL)).toEqual([{ ni: "tempat-1", "ni-akun": "akun-1" }]);
    expect(muatanApi(PENGGUNA)).toEqual([{ ni: "pengguna-1", tipe: "Admin" }]);
    expect(judul()).toBe("Kasir");
    expect(tampilan()?.getAttribute("data-view")).toBe("TampilanKasir");
    expect(tampilan()?.textContent).toBe(JSON.stringify({ "ni-tempat-usaha": "tempat-1" }));
    expect(nilai("PosisiNavigasi")).toBe("Kasir");
    // The stored position is read before the first write of it.
    const langkah = palsu.panggilan
      .filter((p) => p.args.key === "PosisiNavigasi")
      .map((p) => p.cmd);
    expect(langkah).toEqual(["plugin:store|get", "plugin:store|set"]);
  });

  it.each([
    ["Kasir", "Kasir", "TampilanKasir", { "ni-tempat-usaha": "tempat-1" }],
    ["Transaksi|Ringkasan", "Ringkasan", "TampilanRingkasan", { "ni-tempat-usaha": "tempat-1", "nama-pengguna": "Admin" }],
    ["Produk|Kategori", "Kategori", "TampilanKategori", { "ni-tempat-usaha": "tempat-1" }],
    ["Produk|Varian", "Varian", "TampilanVarian", { "ni-tempat-usaha": "tempat-1" }],
    ["Produk|Daftar Produk", "Daftar Produk", "TampilanDaftarProduk", { "ni-tempat-usaha": "tempat-1" }],
    ["Persediaan|Penyedia", "Penyedia", "TampilanPenyedia", { "ni-tempat-usaha": "tempat-1" }],
    ["Persediaan|Bahan Baku", "Bahan Baku", "TampilanBahanBaku", { "ni-tempat-usaha": "tempat-1" }],
    ["Persediaan|Transaksi Stok", "Transaksi Stok", "TampilanTransaksiStok", { "ni-tempat-usaha": "tempat-1" }],
    ["Pegawai|Jadwal", "Jadwal", "TampilanJadwal", { "ni-tempat-usaha": "tempat-1" }],
    ["Pegawai|Daftar Pegawai", "Daftar Pegawai", "TampilanDaftarPegawai", { "ni-tempat-usaha": "tempat-1" }],
    ["Pengaturan|Perangkat", "Perangkat", "TampilanPerangkat", {}],
    ["Informasi", "Informasi", "TampilanInformasi", {}],
    ["Lain|Tak|Dikenal", "Dikenal", null, null],
    ["constructor", "constructor", null, null],
  ])("a stored %j opens with the title %j and the view %s", async (posisi, teks, view, props) => {
    siapkan({ PosisiNavigasi: posisi });
    await buka();
    expect(judul()).toBe(teks);
    expect(tampilan()?.getAttribute("data-view") ?? null).toBe(view);
    if (props) expect(JSON.parse(tampilan()!.textContent!)).toEqual(props);
    expect(nilai("PosisiNavigasi")).toBe(posisi);
  });

  it("gives the summary an employee's name, and shows it over the type on the user button", async () => {
    siapkan({ PosisiNavigasi: "Transaksi|Ringkasan", TipePengguna: "Kasir" });
    jawaban[PENGGUNA] = () => [{ tipe: "Kasir", "nama-pengguna": "Sari" }];
    await buka();
    expect(JSON.parse(tampilan()!.textContent!)["nama-pengguna"]).toBe("Sari");
    const teks = [...tombolPengguna().querySelectorAll("[data-pengguna] span")].map((s) => s.textContent);
    expect(teks).toEqual(["Sari", "Kasir"]);
  });

  it("an admin's user button shows Admin alone", async () => {
    siapkan();
    await buka();
    const teks = [...tombolPengguna().querySelectorAll("[data-pengguna] span")].map((s) => s.textContent);
    expect(teks).toEqual(["Admin"]);
  });

  it("the text logo goes back to Kasir; a menu choice changes the view, the title and the store", async () => {
    siapkan({ PosisiNavigasi: "Produk|Varian" });
    await buka();
    await pilihDariMenu("Persediaan", "Bahan Baku");
    await animasi();
    expect(judul()).toBe("Bahan Baku");
    expect(nilai("PosisiNavigasi")).toBe("Persediaan|Bahan Baku");
    expect(document.querySelector("nav")).toBeNull();
    fireEvent.click(screen.getByAltText("teks-logo-marvoki").closest("button")!);
    await vi.advanceTimersByTimeAsync(0);
    expect(judul()).toBe("Kasir");
    expect(nilai("PosisiNavigasi")).toBe("Kasir");
  });

  it("Pengaturan|Tempat Usaha stores Kasir and opens the place's form as a new entry; back opens Kasir", async () => {
    siapkan({ PosisiNavigasi: "Produk|Varian" });
    const { entriBaru } = await buka();
    await pilihDariMenu("Pengaturan", "Tempat Usaha");
    await vi.advanceTimersByTimeAsync(0);
    expect(window.location.pathname + window.location.search).toBe("/manajemen/tempat-usaha/edit?ni=tempat-1");
    expect(entriBaru()).toBe(1);
    expect(nilai("PosisiNavigasi")).toBe("Kasir");
    window.history.back();
    await animasi();
    expect(window.location.pathname).toBe("/utama");
    expect(judul()).toBe("Kasir");
  });

  it.each([
    ["Admin", ["Keluar", "Akhiri Sesi"], "/pemilihan-pengguna", ["NiPengguna", "TipePengguna", "PosisiNavigasi", "NiSesi"]],
    ["Kasir", ["Akhiri Sesi"], "/pemilihan-pengguna", ["NiPengguna", "TipePengguna", "PosisiNavigasi", "NiSesi"]],
    ["Admin", ["Keluar", "Keluarkan Akun"], "/masuk", ["Ni", "NiTempatUsaha", "NiPengguna", "TipePengguna", "NiSesi"]],
  ])("%s choosing %j reports the session's end, deletes its keys and replaces the page by %s", async (tipe, taps, tujuan, terhapus) => {
    siapkan({ TipePengguna: tipe, PosisiNavigasi: "Produk|Varian" });
    jawaban[PENGGUNA] = () => [{ tipe, "nama-pengguna": "Budi" }];
    const { entriBaru } = await buka();
    await pilihDariMenu(...taps);
    await animasi();
    fireEvent.input(screen.getByLabelText("Jumlah uang tunai"), { target: { value: "250000" } });
    vi.setSystemTime(new Date("2026-03-01T10:00:09.900Z"));
    fireEvent.click(tombol("Lanjutkan"));
    await animasi();
    expect(muatanApi(SESI_SELESAI)).toEqual([
      { ni: "sesi-1", "ni-tempat-usaha": "tempat-1", selesai: Date.UTC(2026, 2, 1, 10, 0, 9) / 1000, "uang-tunai": 250000, catatan: null },
    ]);
    expect(window.location.pathname).toBe(tujuan);
    expect(entriBaru()).toBe(0);
    for (const k of terhapus) expect(simpan.entri.has(k), k).toBe(false);
    const tetap = Object.keys(TERSIMPAN).filter((k) => !terhapus.includes(k));
    for (const k of tetap) expect(nilai(k), k).toBe(TERSIMPAN[k as keyof typeof TERSIMPAN]);
    expect(JSON.parse(simpan.berkas())).not.toHaveProperty("NiSesi");
  });

  it("the backdrop and Escape close the menu without changing the position", async () => {
    siapkan({ PosisiNavigasi: "Produk|Varian" });
    await buka();
    for (const tutup of [
      () => fireEvent.click(document.querySelector("[data-latar-menu]")!),
      tekanEscape,
    ]) {
      fireEvent.click(tombolPengguna());
      await animasi();
      expect(document.querySelector("nav")).not.toBeNull();
      tutup();
      await animasi();
      expect(document.querySelector("nav")).toBeNull();
      expect(document.querySelector("[data-latar-menu]")).toBeNull();
    }
    expect(judul()).toBe("Varian");
    expect(nilai("PosisiNavigasi")).toBe("Produk|Varian");
  });

  it("a menu closed while it is still opening leaves nothing over the page", async () => {
    siapkan();
    await buka();
    fireEvent.click(tombolPengguna());
    await vi.advanceTimersByTimeAsync(50);
    tekanEscape();
    await animasi();
    expect(document.querySelector("nav")).toBeNull();
    expect(document.querySelector("[data-latar-menu]")).toBeNull();
  });

  it("the connectivity icon follows the probe: green on 200, red on failure, unchanged on 404", async () => {
    siapkan();
    let jawab: () => Promise<Response> = () => new Promise(() => {});
    fetchPalsu.mockImplementation(() => jawab());
    await buka();
    expect(fetchPalsu).toHaveBeenCalledTimes(1);
    expect(koneksi()).toBe("terputus");
    jawab = () => Promise.resolve(new Response("ok", { status: 200 }));
    await vi.advanceTimersByTimeAsync(8_000);
    expect(koneksi()).toBe("tersambung");
    expect(screen.getByLabelText("Tersambung").getAttribute("class")).toContain("text-green-600");
    jawab = () => Promise.resolve(new Response("", { status: 404 }));
    await vi.advanceTimersByTimeAsync(8_000);
    expect(koneksi()).toBe("tersambung");
    jawab = () => Promise.reject(new TypeError("Load failed"));
    await vi.advanceTimersByTimeAsync(8_000);
    expect(koneksi()).toBe("terputus");
    expect(screen.getByLabelText("Tidak tersambung").getAttribute("class")).toContain("text-red-600");
    expect(fetchPalsu).toHaveBeenCalledTimes(4);
  });

  it("stops probing once the main screen is left", async () => {
    siapkan();
    await buka();
    await pilihDariMenu("Keluar", "Keluarkan Akun");
    await animasi();
    fireEvent.click(tombol("Lanjutkan"));
    await animasi();
    expect(window.location.pathname).toBe("/masuk");
    const jumlah = fetchPalsu.mock.calls.length;
    await vi.advanceTimersByTimeAsync(30_000);
    expect(fetchPalsu.mock.calls.length).toBe(jumlah);
  });

  it.each([
    ["pending", () => new Promise(() => {}), () => expect(document.querySelector("[data-memuat=logo]")).not.toBeNull()],
    ["failed", () => GAGAL_API, () => expect(screen.getByText("Galat di /utama")).toBeTruthy()],
    ["nothing", () => mentah(204, null), () => expect(screen.getByText("Tidak ada data")).toBeTruthy()],
    ["an empty list", () => [], () => expect(screen.getByText("Tidak ada data")).toBeTruthy()],
    ["malformed", () => [{ nama: 1 }], () => expect(screen.getByText("Galat di /utama")).toBeTruthy()],
  ])("a %s user read replaces the whole screen", async (_nama, balas, periksa) => {
    siapkan();
    jawaban[PENGGUNA] = balas;
    await buka();
    periksa();
    expect(document.querySelector("header")).toBeNull();
  });

  it.each([
    ["pending", () => new Promise(() => {}), () => expect(document.querySelector("main [data-memuat=lingkaran]")).not.toBeNull()],
    ["failed", () => GAGAL_API, () => expect(screen.getByText("Galat di /utama")).toBeTruthy()],
  ])("a %s profile read shows below the view, and the menu panel is not drawn", async (_nama, balas, periksa) => {
    siapkan();
    jawaban[PROFIL] = balas;
    await buka();
    periksa();
    expect(judul()).toBe("Kasir");
    fireEvent.click(tombolPengguna());
    await animasi();
    expect(document.querySelector("[data-latar-menu]")).not.toBeNull();
    expect(document.querySelector("nav")).toBeNull();
  });

  it.each([
    ["linux", false],
    ["android", true],
  ])("on %s the keep-screen-on switch is shown: %s", async (platform, seluler) => {
    siapkan({}, { platform });
    await buka();
    const saklar = screen.queryByRole("button", { name: "Layar tetap menyala" });
    expect(saklar !== null).toBe(seluler);
    if (!saklar) {
      expect(palsu.perintah()).not.toContain("plugin:keep-screen-on|keep_screen_on");
      return;
    }
    expect(saklar.className).toContain("latar-belakang-status-nonaktif");
    fireEvent.click(saklar);
    await vi.advanceTimersByTimeAsync(0);
    expect(saklar.className).toContain("latar-belakang-status-aktif");
    expect(palsu.argumen("plugin:keep-screen-on|keep_screen_on")).toEqual([{ enable: false }, { enable: true }]);
  });
});
