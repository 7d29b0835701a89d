// Local days matter here: the tests run in a daylight-free zone east of UTC, so a rule that used
// UTC days would give other weekdays in the early morning.
(globalThis as unknown as { process: { env: Record<string, string> } }).process.env.TZ = "Asia/Jakarta";

import { formatJam, hariPolaAktif, jadwalAktif, labelJadwal, type JadwalAktifData } from "./jadwalAktif";

/** Local moment in ms; January 2026 begins on a Thursday, so the 5th is a Monday. */
const lokal = (hari: number, jam = 0, menit = 0, detik = 0, ms = 0) =>
  new Date(2026, 0, hari, jam, menit, detik, ms).getTime();
const detik = (t: number) => t / 1000;

const SENIN_0800 = detik(lokal(5, 8));

function jadwal(j: Partial<JadwalAktifData>): JadwalAktifData {
  return { mulai: SENIN_0800, durasi: 8 * 3600, tipe: "Harian", mingguan: null, pola: null, kadaluwarsa: 0, ...j };
}

describe("the test zone", () => {
  it("is seven hours east of UTC all year", () => {
    expect(new Date(2026, 0, 1).getTimezoneOffset()).toBe(-420);
    expect(new Date(2026, 6, 1).getTimezoneOffset()).toBe(-420);
  });
});

describe("formatJam and the schedule label", () => {
  it.each([
    [8, 5, "08.05"],
    [16, 0, "16.00"],
    [0, 0, "00.00"],
    [23, 59, "23.59"],
  ])("%d:%d is %s", (jam, menit, teks) => expect(formatJam({ jam, menit })).toBe(teks));

  it("ends at the start plus the duration, also past midnight and without an end date", () => {
    expect(labelJadwal(jadwal({ nama: "Pagi" }))).toBe("Pagi (08.00) - (16.00)");
    expect(labelJadwal(jadwal({ nama: "Malam", mulai: detik(lokal(5, 22, 30)), durasi: 8 * 3600 }))).toBe(
      "Malam (22.30) - (06.30)",
    );
  });
});

describe("jadwalAktif", () => {
  const mingguan = { senin: true, selasa: false, rabu: true };
  const pola = { kerja: 2, libur: 1 };
  it.each<[string, Partial<JadwalAktifData>, number, boolean]>([
    ["daily: before its very first start", {}, lokal(5, 7, 59, 59, 999), false],
    ["daily: at its start", {}, lokal(5, 8), true],
    ["daily: the time of day plays no part", {}, lokal(5, 20), true],
    ["daily: before the start time on a later day", {}, lokal(6, 6), true],
    ["daily: kadaluwarsa 0 never expires", {}, lokal(5 + 3650, 12), true],
    ["expiry: at the last moment", { kadaluwarsa: detik(lokal(9, 16)) }, lokal(9, 16), true],
    ["expiry: one millisecond later", { kadaluwarsa: detik(lokal(9, 16)) }, lokal(9, 16, 0, 0, 1), false],
    ["weekly: Monday is on", { tipe: "Mingguan", mingguan }, lokal(5, 20), true],
    ["weekly: Monday early morning (still Sunday in UTC)", { tipe: "Mingguan", mingguan }, lokal(12, 2), true],
    ["weekly: Tuesday is off", { tipe: "Mingguan", mingguan }, lokal(6, 12), false],
    ["weekly: Wednesday is on", { tipe: "Mingguan", mingguan }, lokal(7, 12), true],
    ["weekly: a missing day", { tipe: "Mingguan", mingguan }, lokal(8, 12), false],
    ["weekly: null mingguan", { tipe: "Mingguan", mingguan: null }, lokal(5, 12), false],
    ["weekly: Sunday by its own key", { tipe: "Mingguan", mingguan: { minggu: true } }, lokal(11, 9), true],
    ["weekly: before the start", { tipe: "Mingguan", mingguan }, lokal(5, 7), false],
    ["pattern 2+1: Monday", { tipe: "Pola", pola }, lokal(5, 23), true],
    ["pattern 2+1: Tuesday", { tipe: "Pola", pola }, lokal(6, 0), true],
    ["pattern 2+1: Wednesday", { tipe: "Pola", pola }, lokal(7, 12), false],
    ["pattern 2+1: Thursday", { tipe: "Pola", pola }, lokal(8, 12), true],
    ["pattern 2+1: Friday", { tipe: "Pola", pola }, lokal(9, 23, 59), true],
    ["pattern 2+1: Saturday", { tipe: "Pola", pola }, lokal(10, 0), false],
    ["pattern: cycle 0", { tipe: "Pola", pola: { kerja: 0, libur: 0 } }, lokal(5, 12), false],
    ["pattern: null pola", { tipe: "Pola", pola: null }, lokal(5, 12), false],
    ["pattern: libur missing, every day works", { tipe: "Pola", pola: { kerja: 1 } }, lokal(40, 12), true],
    ["pattern: only free days", { tipe: "Pola", pola: { kerja: 0, libur: 3 } }, lokal(5, 12), false],
    ["an unknown type counts as daily", { tipe: "Lain" }, lokal(6, 12), true],
    ["no readable start: never active", { mulai: "kemarin" }, lokal(6, 12), false],
  ])("%s", (_, ubah, t, aktif) => {
    expect(jadwalAktif(jadwal(ubah), t)).toBe(aktif);
    expect(jadwalAktif(jadwal(ubah), new Date(t))).toBe(aktif);
  });

  it("counts pattern days from the local midnight of a late start", () => {
    const mulai = lokal(5, 23, 30);
    const j = { pola: { kerja: 1, libur: 1 } };
    expect(hariPolaAktif(mulai, lokal(6, 0, 10), j)).toBe(false); // day 1, 40 minutes later
    expect(hariPolaAktif(mulai, lokal(7, 0, 10), j)).toBe(true);
    // Days before the start keep the same rhythm backwards.
    expect(hariPolaAktif(mulai, lokal(4, 12), j)).toBe(false);
    expect(hariPolaAktif(mulai, lokal(3, 12), j)).toBe(true);
  });
});
