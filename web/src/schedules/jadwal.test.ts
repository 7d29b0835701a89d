import type { Periksa } from "../foundation/kit/formulirRekaman";
import {
  JADWAL_BARU,
  MINGGUAN_AWAL,
  PERIKSA_JADWAL,
  bacaJadwalTersimpan,
  buatJadwal,
  ringkasanHari,
  type IsianJadwal,
} from "./jadwal";
import { HARI_KERJA, jadwalPagi } from "../testing/jadwal";
import { bacaJam, bacaTanggal } from "./waktuLokal";

const env = (globalThis as unknown as { process: { env: Record<string, string | undefined> } }).process.env;
const zonaAsal = env.TZ;
afterAll(() => {
  if (zonaAsal === undefined) delete env.TZ;
  else env.TZ = zonaAsal;
});

function form(ubah: Partial<IsianJadwal>): IsianJadwal {
  return { ...structuredClone(JADWAL_BARU), ...ubah };
}

/** Unix seconds of a UTC wall time. */
const utc = (b: number, t: number, jam: number, menit = 0) => Date.UTC(2026, b, t, jam, menit) / 1000;

// Each zone with its offset from UTC in hours from November to March and from April to October
// (New York keeps summer time; the cases stay clear of its change days).
describe.each([
  { zona: "Asia/Jakarta", jan: 7, jun: 7 },
  { zona: "America/New_York", jan: -5, jun: -4 },
])("in $zona", ({ zona, jan, jun }) => {
  beforeAll(() => {
    env.TZ = zona;
  });
  // A local wall time as Unix seconds, from the zone's offset.
  const lokal = (b: number, t: number, jam: number, menit = 0) => utc(b, t, jam, menit) - (b >= 3 && b <= 9 ? jun : jan) * 3600;
  const HARI_INI = () => new Date(2026, 5, 15, 10, 30);

  it("is the zone asked for", () => {
    expect(new Date(2026, 0, 15).getTimezoneOffset()).toBe(-jan * 60);
    expect(new Date(2026, 5, 15).getTimezoneOffset()).toBe(-jun * 60);
  });

  it.each<[string, Partial<IsianJadwal>, { mulai: number; durasi: number; kadaluwarsa: number }]>([
    [
      "a day shift without an end date",
      { "jam-mulai": "08:00", "jam-selesai": "16:00", "tanggal-mulai": "2026-06-01" },
      { mulai: lokal(5, 1, 8), durasi: 28800, kadaluwarsa: 0 },
    ],
    [
      "a shift over midnight with an end date: the end carries the end time, not midnight",
      { "jam-mulai": "22:00", "jam-selesai": "06:00", "tanggal-mulai": "2026-01-05", "tanggal-selesai": "2026-06-30" },
      { mulai: lokal(0, 5, 22), durasi: -57600, kadaluwarsa: lokal(5, 30, 6) },
    ],
    [
      "equal times",
      { "jam-mulai": "09:30", "jam-selesai": "09:30", "tanggal-mulai": "2026-02-28", "tanggal-selesai": "2026-02-28" },
      { mulai: lokal(1, 28, 9, 30), durasi: 0, kadaluwarsa: lokal(1, 28, 9, 30) },
    ],
    [
      "minutes and a last minute of the day",
      { "jam-mulai": "00:00", "jam-selesai": "23:59", "tanggal-mulai": "2026-12-31" },
      { mulai: lokal(11, 31, 0), durasi: 86340, kadaluwarsa: 0 },
    ],
  ])("%s", (_, ubah, waktu) => {
    const j = buatJadwal("", "tu-1", form(ubah), HARI_INI());
    expect({ mulai: j.mulai, durasi: j.durasi, kadaluwarsa: j.kadaluwarsa }).toEqual(waktu);
  });

  it("sends every field in its order, mingguan and pola whatever the type", () => {
    const f = form({
      nama: "Pagi",
      tipe: "Pola",
      "relasi-pegawai": ["pg-2", "pg-1"],
      mingguan: { ...MINGGUAN_AWAL, senin: false },
      pola: { kerja: 2, libur: 1 },
      "jam-mulai": "08:00",
      "jam-selesai": "16:00",
      "tanggal-mulai": "2026-06-01",
    });
    const harapan = jadwalPagi(lokal(5, 1, 8), {
      ni: "j-1",
      "relasi-pegawai": ["pg-2", "pg-1"],
      tipe: "Pola",
      mingguan: { ...HARI_KERJA, senin: false },
      pola: { kerja: 2, libur: 1 },
    });
    expect(JSON.stringify(buatJadwal("j-1", "tu-1", f, HARI_INI()))).toBe(JSON.stringify(harapan));
  });

  it.each<[string, Record<string, unknown>, Partial<IsianJadwal>]>([
    [
      "a shift over midnight shows 22:00 and 06:00 again",
      { mulai: lokal(5, 1, 22), durasi: -57600, kadaluwarsa: 0 },
      { "jam-mulai": "22:00", "jam-selesai": "06:00", "tanggal-mulai": "2026-06-01", "tanggal-selesai": "" },
    ],
    [
      "an end date is the date of kadaluwarsa",
      { mulai: lokal(0, 5, 8), durasi: 28800, kadaluwarsa: lokal(5, 30, 16) },
      { "jam-mulai": "08:00", "jam-selesai": "16:00", "tanggal-mulai": "2026-01-05", "tanggal-selesai": "2026-06-30" },
    ],
    ["mingguan and pola missing take the defaults", {}, { mingguan: HARI_KERJA, pola: { kerja: 0, libur: 0 } }],
    ["mingguan and pola null take the defaults", { mingguan: null, pola: null }, { mingguan: HARI_KERJA, pola: { kerja: 0, libur: 0 } }],
    [
      "a missing weekday takes its own default",
      { mingguan: { senin: false, sabtu: true, minggu: null }, pola: { kerja: 2 } },
      { mingguan: { ...HARI_KERJA, senin: false, sabtu: true }, pola: { kerja: 2, libur: 0 } },
    ],
    ["null texts and lists are empty", { nama: null, tipe: null, "relasi-pegawai": null }, { nama: "", tipe: "", "relasi-pegawai": [] }],
  ])("reading back: %s", (_, tersimpan, harapan) => {
    const f = bacaJadwalTersimpan({ ni: "j-1", nama: "Malam", tipe: "Harian", mulai: 0, durasi: 0, kadaluwarsa: 0, ...tersimpan });
    expect(f).toMatchObject(harapan);
  });

  it.each<[string, Record<string, unknown>]>([
    ["a name that is not a text", { nama: 3 }],
    ["an employee id that is not a text", { "relasi-pegawai": ["pg-1", 7] }],
    ["a start that is not a number", { mulai: "x" }],
    ["a weekday that is not true or false", { mingguan: { minggu: "ya" } }],
    ["a pattern that is not an object", { pola: [2, 1] }],
    ["an end its date field cannot show", { kadaluwarsa: 1e30 }],
  ])("reading back: %s makes the schedule unreadable (the dialog shows the error view)", (_, rusak) =>
    expect(bacaJadwalTersimpan({ nama: "Malam", tipe: "Harian", mulai: 0, durasi: 0, kadaluwarsa: 0, ...rusak })).toBeUndefined(),
  );

  it("a stored schedule read back and saved unchanged keeps its times", () => {
    const tersimpan = { mulai: lokal(3, 9, 21, 15), durasi: -30600, kadaluwarsa: lokal(4, 2, 12, 45) };
    const f = bacaJadwalTersimpan({ nama: "x", tipe: "Harian", ...tersimpan })!;
    expect(buatJadwal("j-1", "tu-1", f, HARI_INI())).toMatchObject(tersimpan);
  });
});

function masalahPertama<R>(periksa: readonly Periksa<R>[], r: R): unknown {
  for (const p of periksa) {
    const m = p(r);
    if (m) return m;
  }
  return undefined;
}

describe("the save checks", () => {
  const lengkap: Partial<IsianJadwal> = {
    nama: "Pagi",
    "jam-mulai": "08:00",
    "jam-selesai": "16:00",
    "tanggal-mulai": "2026-06-01",
  };
  const tanpaHari = Object.fromEntries(Object.keys(MINGGUAN_AWAL).map((h) => [h, false])) as IsianJadwal["mingguan"];
  it.each<[string, Partial<IsianJadwal>, string | undefined]>([
    ["an empty dialog stops at the name", {}, "Nama jadwal tidak boleh kosong"],
    ["then the start time", { nama: "Pagi" }, "Jam mulai tidak boleh kosong"],
    ["then the end time", { nama: "Pagi", "jam-mulai": "08:00" }, "Jam selesai tidak boleh kosong"],
    ["then the start date", { ...lengkap, "tanggal-mulai": "" }, "Tanggal mulai tidak boleh kosong"],
    ["a day the month lacks is no start date", { ...lengkap, "tanggal-mulai": "2026-02-30" }, "Tanggal mulai tidak boleh kosong"],
    ["the start date before the days", { ...lengkap, "tanggal-mulai": "", tipe: "Mingguan", mingguan: tanpaHari }, "Tanggal mulai tidak boleh kosong"],
    ["weekly without a day", { ...lengkap, tipe: "Mingguan", mingguan: tanpaHari }, "Harap pilih minimum satu hari"],
    ["weekly with one day", { ...lengkap, tipe: "Mingguan", mingguan: { ...tanpaHari, minggu: true } }, undefined],
    ["daily with every box cleared", { ...lengkap, tipe: "Harian", mingguan: tanpaHari }, undefined],
    ["a pattern without work days", { ...lengkap, tipe: "Pola", pola: { kerja: 0, libur: 1 } }, "Hari kerja dan libur tidak valid"],
    ["a pattern without rest days", { ...lengkap, tipe: "Pola", pola: { kerja: 2, libur: 0 } }, "Hari kerja dan libur tidak valid"],
    ["a negative pattern", { ...lengkap, tipe: "Pola", pola: { kerja: 2, libur: -1 } }, "Hari kerja dan libur tidak valid"],
    ["a pattern of 2 and 1", { ...lengkap, tipe: "Pola", pola: { kerja: 2, libur: 1 } }, undefined],
    ["no type: no day test", { ...lengkap, tipe: "", mingguan: tanpaHari }, undefined],
    ["no end date and no employee are fine", { ...lengkap, "relasi-pegawai": [] }, undefined],
  ])("%s", (_, ubah, pesan) => expect(masalahPertama(PERIKSA_JADWAL, form(ubah))).toBe(pesan));
});

describe("field texts", () => {
  // Each field's reader with the texts it reads and then those it refuses.
  const kasus = (
    [
      ["time", bacaJam, ["00:00", "23:59", "08:30:15"], ["24:00", "12:60", "8:00", ""]],
      ["date", bacaTanggal, ["2026-06-01", "2028-02-29"], ["2026-02-29", "2026-13-01", "2026-6-1", ""]],
    ] as const
  ).flatMap(([jenis, baca, baik, buruk]) => [
    ...baik.map((teks) => [jenis, teks, true, baca] as const),
    ...buruk.map((teks) => [jenis, teks, false, baca] as const),
  ]);
  it.each(kasus)("%s %j reads: %s", (_, teks, baik, baca) => expect(baca(teks) !== undefined).toBe(baik));
});

describe("the summary's days", () => {
  it.each<[string, Partial<IsianJadwal>, { teks: string; hari: string[] }]>([
    ["daily", { tipe: "Harian" }, { teks: "Setiap hari", hari: [] }],
    ["weekly: the ticked days in order", { tipe: "Mingguan", mingguan: { ...MINGGUAN_AWAL, selasa: false, minggu: true } }, { teks: "Setiap hari", hari: ["Senin", "Rabu", "Kamis", "Jumat", "Minggu"] }],
    ["a pattern", { tipe: "Pola", pola: { kerja: 2, libur: 1 } }, { teks: "Kerja 2 hari dan libur 1 hari", hari: [] }],
    ["no type", { tipe: "" }, { teks: "", hari: [] }],
  ])("%s", (_, ubah, harapan) => expect(ringkasanHari(form(ubah))).toEqual(harapan));
});
