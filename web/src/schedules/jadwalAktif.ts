// Whether a work schedule is active at a moment. Days and times of day are the device's local
// ones; moments are compared in milliseconds.

export type TipeJadwal = "Harian" | "Mingguan" | "Pola";

export const HARI_MINGGUAN = ["minggu", "senin", "selasa", "rabu", "kamis", "jumat", "sabtu"] as const;
export type HariMingguan = (typeof HARI_MINGGUAN)[number];

/** The fields of a schedule that the activity test and the label read. */
export interface JadwalAktifData {
  ni?: unknown;
  nama?: unknown;
  /** Unix seconds: the first day and the daily start time. */
  mulai: unknown;
  /** Seconds from the start time to the end time. */
  durasi?: unknown;
  tipe?: unknown;
  mingguan?: unknown;
  pola?: unknown;
  /** Unix seconds of the last moment; 0 for none. */
  kadaluwarsa?: unknown;
}

const MS_HARI = 86_400_000;

function ms(t: Date | number): number {
  return typeof t === "number" ? t : t.getTime();
}

function angka(v: unknown): number | undefined {
  return typeof v === "number" && Number.isFinite(v) ? v : undefined;
}

function objek(v: unknown): Record<string, unknown> | undefined {
  return typeof v === "object" && v !== null && !Array.isArray(v) ? (v as Record<string, unknown>) : undefined;
}

/** Hour and minute, two digits each, joined by "." (8, 5 gives "08.05"). */
export function formatJam({ jam, menit }: { jam: number; menit: number }): string {
  return `${String(jam).padStart(2, "0")}.${String(menit).padStart(2, "0")}`;
}

/** The local time of day of a moment, as formatJam writes it. */
export function jamLokal(t: Date | number): string {
  const d = new Date(ms(t));
  return formatJam({ jam: d.getHours(), menit: d.getMinutes() });
}

/** The weekly test: the entry for T's local weekday must be true. */
export function hariMingguanAktif(t: Date | number, jadwal: Pick<JadwalAktifData, "mingguan">): boolean {
  const mingguan = objek(jadwal.mingguan);
  if (!mingguan) return false;
  const hari = HARI_MINGGUAN[new Date(ms(t)).getDay()];
  return hari !== undefined && mingguan[hari] === true;
}

/** Whole local calendar days from the day of `dari` to the day of `ke`. */
function selisihHari(dari: number, ke: number): number {
  // The local dates counted on a daylight-free axis, so a day of 23 or 25 hours still counts one.
  const hari = (t: number) => {
    const d = new Date(t);
    return Date.UTC(d.getFullYear(), d.getMonth(), d.getDate());
  };
  return Math.floor((hari(ke) - hari(dari)) / MS_HARI);
}

/** The pattern test: the first `kerja` days of each `kerja` + `libur` cycle, from the start day, work. */
export function hariPolaAktif(
  awal: Date | number,
  t: Date | number,
  jadwal: Pick<JadwalAktifData, "pola">,
): boolean {
  const pola = objek(jadwal.pola);
  const kerja = angka(pola?.kerja) ?? 0;
  const siklus = kerja + (angka(pola?.libur) ?? 0);
  if (siklus <= 0) return false;
  const hari = selisihHari(ms(awal), ms(t));
  const sisa = ((hari % siklus) + siklus) % siklus;
  return sisa < kerja;
}

/** Whether the schedule is active at T. A schedule without a readable start is never active. */
export function jadwalAktif(jadwal: JadwalAktifData, t: Date | number): boolean {
  const saat = ms(t);
  const mulai = angka(jadwal.mulai);
  if (mulai === undefined) return false;
  const mulaiMs = mulai * 1000;
  if (saat < mulaiMs) return false;
  const kadaluwarsa = angka(jadwal.kadaluwarsa) ?? 0;
  if (kadaluwarsa !== 0 && saat > kadaluwarsa * 1000) return false;
  if (jadwal.tipe === "Mingguan" && !hariMingguanAktif(saat, jadwal)) return false;
  if (jadwal.tipe === "Pola" && !hariPolaAktif(mulaiMs, saat, jadwal)) return false;
  return true;
}

/** "Nama (08.00) - (16.00)": the start time of day and the start plus the duration. */
export function labelJadwal(jadwal: JadwalAktifData): string {
  const mulai = (angka(jadwal.mulai) ?? 0) * 1000;
  const selesai = mulai + (angka(jadwal.durasi) ?? 0) * 1000;
  const nama = typeof jadwal.nama === "string" ? jadwal.nama : "";
  return `${nama} (${jamLokal(mulai)}) - (${jamLokal(selesai)})`;
}
