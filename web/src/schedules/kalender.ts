// The month calendar's rules: the grid of a month with its weeks starting on Monday, the steps
// between months and years, the month's name and year, the schedules of a day, and the times and
// dates that boxes and cards show. Everything is in the device's local time.
import { jadwalAktif, jamLokal, type JadwalAktifData } from "./jadwalAktif";
import { bacaJadwal } from "./rekamanJadwal";

/** One cell of the grid; `tanggal` 0 is a blank cell. `bulan` is 0 for January. */
export interface SelKalender {
  tahun: number;
  bulan: number;
  tanggal: number;
  "hari-ini": boolean;
}

/** The cells of a month: blanks up to its first day's column, its days, blanks to the week's end. */
export function gridBulan(tahun: number, bulan: number, kini: Date): SelKalender[] {
  const kosong = (): SelKalender => ({ tahun, bulan, tanggal: 0, "hari-ini": false });
  // The weekday (Sunday 0) of the previous month's last day is the count of days from Monday.
  const awal = new Date(tahun, bulan, 0).getDay();
  const jumlahHari = new Date(tahun, bulan + 1, 0).getDate();
  const sel: SelKalender[] = Array.from({ length: awal }, kosong);
  const bulanIni = kini.getFullYear() === tahun && kini.getMonth() === bulan;
  for (let t = 1; t <= jumlahHari; t++) {
    sel.push({ tahun, bulan, tanggal: t, "hari-ini": bulanIni && kini.getDate() === t });
  }
  while (sel.length % 7 !== 0) sel.push(kosong());
  return sel;
}

/** The first of the month `arah` months after (or before) the shown one. */
export function geserBulan(tampil: Date, arah: number): Date {
  return new Date(tampil.getFullYear(), tampil.getMonth() + arah, 1);
}

/** Today's month in the year `arah` years after (or before) the shown one. */
export function geserTahun(tampil: Date, arah: number, kini: Date): Date {
  return new Date(tampil.getFullYear() + arah, kini.getMonth(), 1);
}

/** The month's name and its year, from the Indonesian long month-and-year text split at its blank. */
export function namaBulanTahun(tampil: Date): { bulan: string; tahun: string } {
  const [bulan = "", tahun = ""] = tampil.toLocaleDateString("id-ID", { month: "long", year: "numeric" }).split(" ");
  return { bulan, tahun };
}

export function samaHari(a: SelKalender, b: SelKalender): boolean {
  return a.tahun === b.tahun && a.bulan === b.bulan && a.tanggal === b.tanggal;
}

/** The cell's date at the schedule's own time of day (of `mulai`), as a local moment in ms. */
function saatDiHari(sel: SelKalender, mulai: number): number {
  const m = new Date(mulai * 1000);
  return new Date(sel.tahun, sel.bulan, sel.tanggal, m.getHours(), m.getMinutes(), m.getSeconds()).getTime();
}

/** The schedules active on a day cell, in the list's order; none on a blank cell, nor one that does not read. */
export function jadwalHari<J extends JadwalAktifData>(daftar: readonly J[], sel: SelKalender): J[] {
  if (sel.tanggal === 0) return [];
  return daftar.filter((j) => {
    const mulai = bacaJadwal(j)?.mulai;
    return mulai !== undefined && jadwalAktif(j, saatDiHari(sel, mulai));
  });
}

/** What a box and a card show of a schedule: its name, its times ("08.00") and its dates. */
export interface TampilanJadwalHari {
  nama: string;
  jamMulai: string;
  jamSelesai: string;
  tanggalMulai: string;
  /** The end date, or "∞" without one. */
  tanggalSelesai: string;
}

/** The Indonesian default numeric date of a moment. */
function tanggalLokal(detik: number): string {
  return new Date(detik * 1000).toLocaleDateString("id-ID");
}

/** What a box and a card show of a schedule; all empty for one that does not read. */
export function tampilanJadwal(jadwal: JadwalAktifData): TampilanJadwalHari {
  const j = bacaJadwal(jadwal);
  if (!j) return { nama: "", jamMulai: "", jamSelesai: "", tanggalMulai: "", tanggalSelesai: "" };
  return {
    nama: j.nama,
    jamMulai: jamLokal(j.mulai * 1000),
    jamSelesai: jamLokal((j.mulai + j.durasi) * 1000),
    tanggalMulai: tanggalLokal(j.mulai),
    tanggalSelesai: j.kadaluwarsa === 0 ? "∞" : tanggalLokal(j.kadaluwarsa),
  };
}
