import type { JadwalAktifData } from "./jadwalAktif";
import { geserBulan, geserTahun, gridBulan, jadwalHari, namaBulanTahun, tampilanJadwal } from "./kalender";

const env = (globalThis as unknown as { process: { env: Record<string, string | undefined> } }).process.env;
const zonaAsal = env.TZ;
afterAll(() => {
  if (zonaAsal === undefined) delete env.TZ;
  else env.TZ = zonaAsal;
});

const KINI = () => new Date(2026, 5, 15, 10);

describe.each(["Asia/Jakarta", "America/New_York"])("in %s", (zona) => {
  beforeAll(() => {
    env.TZ = zona;
  });

  describe("the month grid", () => {
    it.each<[string, number, number, number, number]>([
      ["June 2026 begins on a Monday: no leading blank", 2026, 5, 0, 35],
      ["February 2026 begins on a Sunday: six", 2026, 1, 6, 35],
      ["May 2026 ends on a Sunday: 35 cells, no blank row", 2026, 4, 4, 35],
      ["February 2027 fills four rows", 2027, 1, 0, 28],
      ["March 2026 needs six rows", 2026, 2, 6, 42],
    ])("%s", (_, tahun, bulan, awal, jumlah) => {
      const sel = gridBulan(tahun, bulan, KINI());
      expect(sel).toHaveLength(jumlah);
      expect(sel.findIndex((s) => s.tanggal === 1)).toBe(awal);
      const hari = sel.filter((s) => s.tanggal > 0).map((s) => s.tanggal);
      expect(hari).toEqual(Array.from({ length: new Date(tahun, bulan + 1, 0).getDate() }, (_, i) => i + 1));
      expect(sel.every((s) => s.tahun === tahun && s.bulan === bulan)).toBe(true);
    });

    it.each<[string, number, number, number[]]>([
      ["today's month", 2026, 5, [15]],
      ["the same month a year later", 2027, 5, []],
      ["the next month", 2026, 6, []],
    ])("today's badge: %s", (_, tahun, bulan, hariIni) => {
      expect(gridBulan(tahun, bulan, KINI()).filter((s) => s["hari-ini"]).map((s) => s.tanggal)).toEqual(hariIni);
    });
  });

  describe("the steppers", () => {
    // Dates are built inside the tests: the rows are read before the zone is set.
    it.each<[string, [number, number, number], (d: Date) => Date, [number, number]]>([
      ["year plus lands on today's month of the next year", [2026, 1, 1], (d) => geserTahun(d, 1, KINI()), [2027, 5]],
      ["year minus lands on today's month of the year before", [2026, 10, 1], (d) => geserTahun(d, -1, KINI()), [2025, 5]],
      ["month minus from January", [2026, 0, 1], (d) => geserBulan(d, -1), [2025, 11]],
      ["month plus from December", [2026, 11, 1], (d) => geserBulan(d, 1), [2027, 0]],
      ["month plus from January on the 31st", [2026, 0, 31], (d) => geserBulan(d, 1), [2026, 1]],
      ["year plus with today on the 31st", [2026, 0, 31], (d) => geserTahun(d, 1, new Date(2026, 2, 31)), [2027, 2]],
    ])("%s", (_, [y, m, t], langkah, [tahun, bulan]) => {
      const d = langkah(new Date(y, m, t));
      expect([d.getFullYear(), d.getMonth()]).toEqual([tahun, bulan]);
    });

    it.each<[number, number, number, string, string]>([
      [2026, 5, 15, "Juni", "2026"],
      [2025, 11, 1, "Desember", "2025"],
      [2027, 1, 28, "Februari", "2027"],
    ])("%i-%i-%i is in %s %s", (y, m, t, bulan, tahun) => expect(namaBulanTahun(new Date(y, m, t))).toEqual({ bulan, tahun }));
  });

  describe("the schedules of a day", () => {
    const detik = (b: number, t: number, jam: number, menit = 0) => new Date(2026, b, t, jam, menit).getTime() / 1000;
    const jadwal = (j: Partial<JadwalAktifData>): JadwalAktifData => ({
      ni: "j",
      nama: "J",
      mulai: detik(5, 1, 8),
      durasi: 8 * 3600,
      tipe: "Harian",
      mingguan: null,
      pola: null,
      kadaluwarsa: 0,
      ...j,
    });
    /** The days of a month on which the schedule shows. */
    const hari = (j: JadwalAktifData, tahun = 2026, bulan = 5) =>
      gridBulan(tahun, bulan, KINI())
        .filter((s) => jadwalHari([j], s).length > 0)
        .map((s) => s.tanggal);
    const SENIN_JUMAT = { senin: true, selasa: true, rabu: true, kamis: true, jumat: true, sabtu: false, minggu: false };

    it("Monday to Friday shows in the first five columns only", () => {
      const j = jadwal({ tipe: "Mingguan", mingguan: SENIN_JUMAT });
      const sel = gridBulan(2026, 5, KINI());
      const kolom = sel.map((s, i) => [i % 7, jadwalHari([j], s).length] as const).filter(([, n]) => n > 0);
      expect(new Set(kolom.map(([k]) => k))).toEqual(new Set([0, 1, 2, 3, 4]));
      expect(kolom).toHaveLength(22);
    });

    it.each<[string, () => Partial<JadwalAktifData>, number[]]>([
      [
        "a 2-work/1-rest pattern from the 1st",
        () => ({ tipe: "Pola", pola: { kerja: 2, libur: 1 }, mulai: detik(5, 1, 9) }),
        [1, 2, 4, 5, 7, 8, 10, 11, 13, 14, 16, 17, 19, 20, 22, 23, 25, 26, 28, 29],
      ],
      ["a day shift with the end date D still shows on D", () => ({ kadaluwarsa: detik(5, 10, 16) }), [1, 2, 3, 4, 5, 6, 7, 8, 9, 10]],
      [
        "a shift over midnight with the end date D last shows on D-1",
        () => ({ mulai: detik(5, 1, 22), durasi: -57600, kadaluwarsa: detik(5, 10, 6) }),
        [1, 2, 3, 4, 5, 6, 7, 8, 9],
      ],
      ["nothing before mulai", () => ({ mulai: detik(5, 27, 8) }), [27, 28, 29, 30]],
      ["a late start shows on its first day", () => ({ mulai: detik(5, 29, 23, 30) }), [29, 30]],
      ["no type applies no day test", () => ({ tipe: "", mulai: detik(5, 28, 8) }), [28, 29, 30]],
    ])("%s", (_, ubah, harapan) => expect(hari(jadwal(ubah()))).toEqual(harapan));

    it("shows on no day of a month before its start, and keeps the list's order", () => {
      expect(hari(jadwal({}), 2026, 4)).toEqual([]);
      const a = jadwal({ ni: "a", mulai: detik(5, 1, 20) });
      const b = jadwal({ ni: "b", mulai: detik(5, 1, 6) });
      expect(jadwalHari([a, b], { tahun: 2026, bulan: 5, tanggal: 3, "hari-ini": false }).map((j) => j.ni)).toEqual(["a", "b"]);
      expect(jadwalHari([a, b], { tahun: 2026, bulan: 5, tanggal: 0, "hari-ini": false })).toEqual([]);
    });

    it.each<[string, () => Partial<JadwalAktifData>, ReturnType<typeof tampilanJadwal>]>([
      [
        "08:00 to 16:00 without an end date",
        () => ({}),
        { nama: "J", jamMulai: "08.00", jamSelesai: "16.00", tanggalMulai: "1/6/2026", tanggalSelesai: "∞" },
      ],
      [
        "22:00 to 06:00 with an end date",
        () => ({ mulai: detik(5, 1, 22), durasi: -57600, kadaluwarsa: detik(11, 31, 6) }),
        { nama: "J", jamMulai: "22.00", jamSelesai: "06.00", tanggalMulai: "1/6/2026", tanggalSelesai: "31/12/2026" },
      ],
    ])("a card of %s", (_, ubah, harapan) => expect(tampilanJadwal(jadwal(ubah()))).toEqual(harapan));
  });
});
