// Whether a work schedule is active at a moment, and its label at session start. Days and times
// of day are the device's local ones; moments are compared in milliseconds. A schedule is taken
// through the record's one reader (rekamanJadwal.ts), so that one it refuses is never active
// here either, also when it comes unread.
import { HARI_MINGGUAN, bacaJadwal, type JadwalTerbaca } from "./rekamanJadwal";

export type TipeJadwal = "Harian" | "Mingguan" | "Pola";

/** A schedule as the rule and the label take it: as the server sent it, or as its reader gave it. */
export interface JadwalAktifData {
  ni?: unknown;
  nama?: unknown;
  mulai: unknown;
  durasi?: unknown;
  tipe?: unknown;
  mingguan?: unknown;
  pola?: unknown;
  kadaluwarsa?: unknown;
}

const MS_HARI = 86_400_000;

function ms(t: Date | number): number {
  return typeof t === "number" ? t : t.getTime();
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
export function hariMingguanAktif(t: Date | number, jadwal: Pick<JadwalTerbaca, "mingguan">): boolean {
  const hari = HARI_MINGGUAN[new Date(ms(t)).getDay()];
  return hari !== undefined && jadwal.mingguan[hari] === true;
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
export function hariPolaAktif(awal: Date | number, t: Date | number, jadwal: Pick<JadwalTerbaca, "pola">): boolean {
  const { kerja, libur } = jadwal.pola;
  const siklus = kerja + libur;
  if (siklus <= 0) return false;
  const hari = selisihHari(ms(awal), ms(t));
  const sisa = ((hari % siklus) + siklus) % siklus;
  return sisa < kerja;
}

/** Whether the schedule is active at T. A schedule that does not read is never active. */
export function jadwalAktif(jadwal: JadwalAktifData, t: Date | number): boolean {
  const j = bacaJadwal(jadwal);
  if (!j) return false;
  const saat = ms(t);
  const mulaiMs = j.mulai * 1000;
  if (saat < mulaiMs) return false;
  if (j.kadaluwarsa !== 0 && saat > j.kadaluwarsa * 1000) return false;
  if (j.tipe === "Mingguan" && !hariMingguanAktif(saat, j)) return false;
  if (j.tipe === "Pola" && !hariPolaAktif(mulaiMs, saat, j)) return false;
  return true;
}

/** "Nama (08.00) - (16.00)": the start time of day and the start plus the duration; "" for a schedule that does not read. */
export function labelJadwal(jadwal: JadwalAktifData): string {
  const j = bacaJadwal(jadwal);
  if (!j) return "";
  return `${j.nama} (${jamLokal(j.mulai * 1000)}) - (${jamLokal((j.mulai + j.durasi) * 1000)})`;
}
