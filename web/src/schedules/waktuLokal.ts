// The texts of the schedule editor's date and time fields ("2026-06-01", "08:00") and the local
// moments they stand for, in the device's time zone. A text that is not a real date or time of
// day reads as none, and a moment that cannot be written gives the empty text.

export interface JamMenit {
  jam: number;
  menit: number;
}

export interface Tanggal {
  tahun: number;
  /** 0 for January. */
  bulan: number;
  tanggal: number;
}

const dua = (n: number) => String(n).padStart(2, "0");

/** "HH:MM" (24-hour), as a time field gives it; a field with seconds is read to the minute. */
export function bacaJam(teks: string): JamMenit | undefined {
  const c = /^(\d{2}):(\d{2})(?::\d{2}(?:\.\d{1,3})?)?$/.exec(teks);
  if (!c) return undefined;
  const jam = Number(c[1]);
  const menit = Number(c[2]);
  return jam < 24 && menit < 60 ? { jam, menit } : undefined;
}

/** "YYYY-MM-DD", as a date field gives it; a day the month does not have reads as none. */
export function bacaTanggal(teks: string): Tanggal | undefined {
  const c = /^(\d{4})-(\d{2})-(\d{2})$/.exec(teks);
  if (!c) return undefined;
  const t = { tahun: Number(c[1]), bulan: Number(c[2]) - 1, tanggal: Number(c[3]) };
  const d = momenLokal(t, { jam: 12, menit: 0 });
  const hari = new Date(d);
  return hari.getFullYear() === t.tahun && hari.getMonth() === t.bulan && hari.getDate() === t.tanggal ? t : undefined;
}

/** The local moment, in ms, of a date at a time of day (years below 100 are taken as written). */
export function momenLokal(t: Tanggal, j: JamMenit): number {
  const d = new Date(0);
  d.setFullYear(t.tahun, t.bulan, t.tanggal);
  d.setHours(j.jam, j.menit, 0, 0);
  return d.getTime();
}

/** The local date of a moment as a date field's text; "" for a moment out of its range. */
export function teksTanggal(ms: number): string {
  const d = new Date(ms);
  const tahun = d.getFullYear();
  if (!Number.isFinite(tahun) || tahun < 0 || tahun > 9999) return "";
  return `${String(tahun).padStart(4, "0")}-${dua(d.getMonth() + 1)}-${dua(d.getDate())}`;
}

/** The local time of day of a moment as a time field's text; "" for a moment that is not one. */
export function teksJam(ms: number): string {
  const d = new Date(ms);
  return Number.isNaN(d.getTime()) ? "" : `${dua(d.getHours())}:${dua(d.getMinutes())}`;
}

/** Earlier than, comparing the days alone. */
export function sebelum(a: Tanggal, b: Tanggal): boolean {
  return a.tahun !== b.tahun ? a.tahun < b.tahun : a.bulan !== b.bulan ? a.bulan < b.bulan : a.tanggal < b.tanggal;
}
