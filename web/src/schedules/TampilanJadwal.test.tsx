// Local times are those of a fixed zone seven hours east of UTC; today is Monday 15 June 2026.
(globalThis as unknown as { process: { env: Record<string, string> } }).process.env.TZ = "Asia/Jakarta";

import { cleanup, fireEvent, screen, within } from "@solidjs/testing-library";
import { Alamat } from "../server/alamat";
import { GAGAL_API, bukaTampilan, muatanKe, type BalasanUji } from "../testing/halaman";
import { TampilanJadwal } from "./TampilanJadwal";

const DAFTAR = Alamat.manajemen.jadwal.daftar;
const { satu: SATU, simpan: SIMPAN } = Alamat.manajemen.jadwal;
const WIB = 7 * 3600;
const lokal = (b: number, t: number, jam: number, menit = 0) => Date.UTC(2026, b, t, jam, menit) / 1000 - WIB;
const SENIN_JUMAT = { senin: true, selasa: true, rabu: true, kamis: true, jumat: true, sabtu: false, minggu: false };
const PAGI = {
  ni: "j-pagi",
  "ni-tempat-usaha": "tu-1",
  "relasi-pegawai": [],
  nama: "Pagi",
  mulai: lokal(5, 1, 8),
  durasi: 8 * 3600,
  tipe: "Mingguan",
  mingguan: SENIN_JUMAT,
  pola: { kerja: 0, libur: 0 },
  kadaluwarsa: 0,
};

function buka(daftar: () => BalasanUji, lain: Record<string, (m: unknown) => BalasanUji> = {}) {
  return bukaTampilan(() => <TampilanJadwal ni-tempat-usaha="tu-1" />, {
    api: { [DAFTAR]: daftar, [Alamat.manajemen.pegawai.daftar]: () => [], ...lain },
  });
}

const sel = (tanggal: number) => document.querySelector<HTMLButtonElement>(`[data-tanggal="${tanggal}"]`)!;
/** The days whose cells show a schedule box. */
const hariBerjadwal = () =>
  Array.from(document.querySelectorAll("[data-tanggal]"))
    .filter((s) => s.querySelector("[data-kotak-jadwal]"))
    .map((s) => Number(s.getAttribute("data-tanggal")));
const panel = () => document.querySelector<HTMLElement>("[data-detail-jadwal]")!;
const kartu = () => Array.from(panel().querySelectorAll("button")).map((b) => b.textContent);
const tombol = (label: string) => screen.getByLabelText(label);
const WEEKDAYS_FROM_1 = [1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 15, 16, 17, 18, 19, 22, 23, 24, 25, 26, 29, 30];

beforeEach(() => {
  vi.useFakeTimers({ toFake: ["Date"] });
  vi.setSystemTime(new Date(2026, 5, 15, 10, 0));
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe("TampilanJadwal", () => {
  it("opens on today's month with today selected: boxes on the schedule's days, its card in the panel", async () => {
    const { palsu } = buka(() => [PAGI]);
    expect(screen.getByText("Juni")).toBeTruthy();
    expect(screen.getByText("2026")).toBeTruthy();
    const grid = document.querySelector("[data-grid-kalender]")!;
    expect(Array.from(grid.children).slice(0, 7).map((c) => c.textContent)).toEqual([
      "Senin",
      "Selasa",
      "Rabu",
      "Kamis",
      "Jumat",
      "Sabtu",
      "Minggu",
    ]);
    expect(grid.children).toHaveLength(7 + 35);
    await vi.waitFor(() => expect(hariBerjadwal()).toEqual(WEEKDAYS_FROM_1));
    expect(muatanKe(palsu, DAFTAR)).toEqual(["tu-1"]);
    expect(Array.from(document.querySelectorAll("[data-hari-ini]")).map((b) => b.textContent)).toEqual(["15"]);
    expect(sel(15).getAttribute("aria-pressed")).toBe("true");
    expect(within(sel(15)).getByText("08.00 - 16.00")).toBeTruthy();
    expect(kartu()).toEqual(["Pagi1/6/202608.00 - 16.00∞"]);
    expect(screen.getByText("Batas akhir")).toBeTruthy();
  });

  it("a tap on a day lists that day's schedules; the steppers change neither the selection nor the panel", async () => {
    buka(() => [PAGI]);
    await vi.waitFor(() => expect(kartu()).toHaveLength(1));
    fireEvent.click(sel(13)); // a Saturday
    expect(kartu()).toEqual([]);
    expect(sel(13).getAttribute("aria-pressed")).toBe("true");
    expect(sel(15).getAttribute("aria-pressed")).toBe("false");
    fireEvent.click(sel(12));
    expect(kartu()).toHaveLength(1);

    fireEvent.click(tombol("Bulan berikutnya"));
    expect(screen.getByText("Juli")).toBeTruthy();
    expect(document.querySelectorAll("[data-hari-ini]")).toHaveLength(0);
    expect(hariBerjadwal()).toEqual([1, 2, 3, 6, 7, 8, 9, 10, 13, 14, 15, 16, 17, 20, 21, 22, 23, 24, 27, 28, 29, 30, 31]);
    expect(kartu()).toHaveLength(1);
    fireEvent.click(tombol("Tahun berikutnya"));
    expect([screen.getByText("Juni"), screen.getByText("2027")]).toBeTruthy();
    fireEvent.click(tombol("Tahun sebelumnya"));
    fireEvent.click(tombol("Tahun sebelumnya"));
    expect(screen.getByText("2025")).toBeTruthy();
    expect(hariBerjadwal()).toEqual([]);
    fireEvent.click(tombol("Bulan sebelumnya"));
    expect(screen.getByText("Mei")).toBeTruthy();
    expect(kartu()).toHaveLength(1);
  });

  it("a failed list: the panel's error view and no boxes; the plus button still opens the editor", async () => {
    buka(() => GAGAL_API);
    await vi.waitFor(() => expect(within(panel()).getByText("Mulai Ulang")).toBeTruthy());
    expect(hariBerjadwal()).toEqual([]);
    fireEvent.click(tombol("Tambah jadwal"));
    await vi.waitFor(() => expect(screen.getByText("Edit Jadwal")).toBeTruthy());
  });

  it("a null list: an empty calendar and an empty panel", async () => {
    buka(() => null);
    await vi.waitFor(() => expect(panel().querySelector("[data-memuat]")).toBeNull());
    expect(hariBerjadwal()).toEqual([]);
    expect(kartu()).toEqual([]);
    expect(panel().textContent).toBe("Batas akhir");
  });

  it("a save in the editor fetches the list again; cells and panel show the change without leaving the view", async () => {
    let daftar = [PAGI];
    const { palsu } = buka(() => daftar, {
      [SATU]: () => [PAGI],
      [SIMPAN]: (m) => {
        daftar = [{ ...PAGI, ...(m as object), mulai: lokal(5, 1, 22), durasi: -57600 }];
        return ["j-pagi"];
      },
    });
    await vi.waitFor(() => expect(kartu()).toHaveLength(1));
    fireEvent.click(sel(16));
    fireEvent.click(panel().querySelector("button")!);
    await vi.waitFor(() => expect((screen.getByLabelText("Jam mulai *") as HTMLInputElement).value).toBe("08:00"));
    expect(muatanKe(palsu, SATU)).toEqual([{ ni: "j-pagi", "ni-tempat-usaha": "tu-1" }]);
    fireEvent.click(screen.getByText("Simpan"));
    await vi.waitFor(() => expect(kartu()).toEqual(["Pagi1/6/202622.00 - 06.00∞"]));
    expect(muatanKe(palsu, DAFTAR)).toEqual(["tu-1", "tu-1"]);
    expect(within(sel(16)).getByText("22.00 - 06.00")).toBeTruthy();
    expect(sel(16).getAttribute("aria-pressed")).toBe("true");
    expect(screen.getByText("Juni")).toBeTruthy();
    await vi.waitFor(() => expect(screen.queryByText("Edit Jadwal")).toBeNull());
  });
});
