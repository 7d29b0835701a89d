// Test support for schedules: the record that the day schedule "Pagi" is sent as, for the tests
// of the schedule's sent form and of the dialog that saves it.
import type { Jadwal } from "../schedules/jadwal";

/** Monday to Friday: the days a schedule works when nothing says otherwise. */
export const HARI_KERJA = { senin: true, selasa: true, rabu: true, kamis: true, jumat: true, sabtu: false, minggu: false };

/**
 * The record a new daily schedule "Pagi" from 08:00 to 16:00 of the place tu-1 is sent as, in its
 * field order: `mulai` is its start (Unix seconds in the zone under test), `ubah` goes over it.
 */
export function jadwalPagi(mulai: number, ubah: Partial<Jadwal> = {}): Jadwal {
  return {
    ni: "",
    "ni-tempat-usaha": "tu-1",
    "relasi-pegawai": [],
    nama: "Pagi",
    mulai,
    durasi: 28800,
    tipe: "Harian",
    mingguan: { ...HARI_KERJA },
    pola: { kerja: 0, libur: 0 },
    kadaluwarsa: 0,
    ...ubah,
  };
}
