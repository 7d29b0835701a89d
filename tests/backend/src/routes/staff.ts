// /marvoki/manajemen/: employees and work schedules.
import type { Pegawai } from "../model.ts";
import { TIPE_PENGGUNA } from "../model.ts";
import type { Routes } from "../route.ts";
import { refuse } from "../route.ts";
import { array, bool, int, obj, text } from "../shape.ts";
import { startOfDay } from "../time.ts";
import { listRead, recordWrite, singleRead } from "./records.ts";

const DAYS = ["senin", "selasa", "rabu", "kamis", "jumat", "sabtu", "minggu"];
// The editor's empty first type is a schedule without a day test.
const TIPE_JADWAL = ["Harian", "Mingguan", "Pola", ""];
const withoutPin = ({ pin: _pin, ...rest }: Pegawai) => rest;

export const staffRoutes: Routes = {
  "/marvoki/manajemen/unduh-pegawai": listRead((s) => s.pegawai, withoutPin),
  "/marvoki/manajemen/unduh-satu-pegawai": singleRead((s) => s.pegawai, "Pegawai", withoutPin),
  "/marvoki/manajemen/unggah-pegawai": recordWrite((s) => s.pegawai, "Pegawai", obj({
    ni: text, "ni-tempat-usaha": text, "nama-pengguna": text, "alamat-surel": text, "nomor-telepon": text,
    pin: text, tipe: text,
  }), (p) => {
    if (p["nama-pengguna"] === "") refuse("Nama tidak boleh kosong");
    if (p["alamat-surel"] === "") refuse("Alamat surel tidak boleh kosong");
    if (!/^[0-9]{1,6}$/.test(p.pin)) refuse("PIN harus berupa 1 sampai 6 angka");
    if (!TIPE_PENGGUNA.includes(p.tipe)) refuse("Posisi pegawai tidak valid");
  }),

  "/marvoki/manajemen/unduh-jadwal": listRead((s) => s.jadwal),
  "/marvoki/manajemen/unduh-satu-jadwal": singleRead((s) => s.jadwal, "Jadwal"),
  "/marvoki/manajemen/unggah-jadwal": recordWrite((s) => s.jadwal, "Jadwal", obj({
    ni: text, "ni-tempat-usaha": text, "relasi-pegawai": array(text), nama: text, mulai: int, durasi: int,
    tipe: text, mingguan: obj(Object.fromEntries(DAYS.map((d) => [d, bool]))),
    pola: obj({ kerja: int, libur: int }), kadaluwarsa: int,
  }), (p, { ctx, place: t }) => {
    if (p.nama === "") refuse("Nama jadwal tidak boleh kosong");
    if (!TIPE_JADWAL.includes(p.tipe)) refuse("Tipe jadwal tidak valid");
    if (Math.abs(p.durasi) >= 86400) refuse("Durasi jadwal tidak valid");
    // The editor compares the dates at midnight: a night shift may end on its start date.
    const day = (seconds: number) => startOfDay(new Date(seconds * 1000)).getTime();
    if (p.kadaluwarsa !== 0 && day(p.kadaluwarsa) < day(p.mulai)) refuse("Tanggal selesai tidak boleh sebelum tanggal mulai");
    if (p.pola.kerja < 0 || p.pola.libur < 0) refuse("Pola jadwal tidak valid");
    if (p.tipe === "Pola" && p.pola.kerja + p.pola.libur === 0) refuse("Jumlah hari kerja dan libur tidak boleh kosong");
    for (const id of p["relasi-pegawai"]) {
      if (ctx.store.pegawai.get(id)?.["ni-tempat-usaha"] !== t.ni) refuse("Pegawai tidak ditemukan");
    }
  }),
};
