// A work schedule as the editor reads, holds and sends it: the record, the dialog's values (with
// the texts of its date and time fields), a stored schedule read back, the save checks in their
// order, and the record built from the values. Dates and times are the device's local ones.
import type { Periksa } from "../foundation/kit/formulirRekaman";
import { HARI_MINGGUAN, bacaJadwal, teksWaktuJadwal, type HariMingguan, type Pola } from "./rekamanJadwal";
import { bacaJam, bacaTanggal, momenLokal } from "./waktuLokal";

/** The weekday keys from Monday to Sunday, the order of the boxes and of the record. */
export const HARI: readonly HariMingguan[] = [...HARI_MINGGUAN.slice(1), HARI_MINGGUAN[0]];

export const LABEL_HARI: Readonly<Record<HariMingguan, string>> = {
  senin: "Senin",
  selasa: "Selasa",
  rabu: "Rabu",
  kamis: "Kamis",
  jumat: "Jumat",
  sabtu: "Sabtu",
  minggu: "Minggu",
};

export const TIPE_JADWAL = ["Harian", "Mingguan", "Pola"] as const;

export type Mingguan = Record<HariMingguan, boolean>;

/** Monday to Friday. */
export const MINGGUAN_AWAL: Mingguan = {
  senin: true,
  selasa: true,
  rabu: true,
  kamis: true,
  jumat: true,
  sabtu: false,
  minggu: false,
};

/** The record as it is sent, in its field order. */
export interface Jadwal {
  ni: string;
  "ni-tempat-usaha": string;
  "relasi-pegawai": string[];
  nama: string;
  mulai: number;
  durasi: number;
  tipe: string;
  mingguan: Mingguan;
  pola: Pola;
  kadaluwarsa: number;
}

/** What the editor holds: the record's own fields and the texts of its date and time fields. */
export interface IsianJadwal {
  "relasi-pegawai": string[];
  nama: string;
  tipe: string;
  /** The weekday boxes. */
  mingguan: Mingguan;
  /** The two pattern numbers. */
  pola: Pola;
  mulai: number;
  kadaluwarsa: number;
  "jam-mulai": string;
  "jam-selesai": string;
  "tanggal-mulai": string;
  "tanggal-selesai": string;
}

export const JADWAL_BARU: IsianJadwal = {
  "relasi-pegawai": [],
  nama: "",
  tipe: "Harian",
  mingguan: MINGGUAN_AWAL,
  pola: { kerja: 0, libur: 0 },
  mulai: 0,
  kadaluwarsa: 0,
  "jam-mulai": "",
  "jam-selesai": "",
  "tanggal-mulai": "",
  "tanggal-selesai": "",
};

/**
 * A stored schedule read into the editor (by the record's one reader, rekamanJadwal.ts), its
 * times and dates in local time; a weekday that the record lacks takes its default.
 */
export function bacaJadwalTersimpan(e: unknown): IsianJadwal | undefined {
  const j = bacaJadwal(e);
  if (!j) return undefined;
  return {
    "relasi-pegawai": [...j["relasi-pegawai"]],
    nama: j.nama,
    tipe: j.tipe,
    mingguan: Object.fromEntries(HARI.map((h) => [h, j.mingguan[h] ?? MINGGUAN_AWAL[h]])) as Mingguan,
    pola: { ...j.pola },
    mulai: j.mulai,
    kadaluwarsa: j.kadaluwarsa,
    ...teksWaktuJadwal(j),
  };
}

/**
 * `mulai`, `durasi` and `kadaluwarsa` of the values, in whole seconds: the start date at the start
 * time, the end time minus the start time on `hariIni` (negative over midnight), and the end date
 * at the end time (0 without an end date). A field that does not read counts as empty.
 */
export function waktuJadwal(f: IsianJadwal, hariIni: Date): Pick<Jadwal, "mulai" | "durasi" | "kadaluwarsa"> {
  const awal = bacaJam(f["jam-mulai"]);
  const akhir = bacaJam(f["jam-selesai"]);
  const tanggalMulai = bacaTanggal(f["tanggal-mulai"]);
  const tanggalSelesai = bacaTanggal(f["tanggal-selesai"]);
  const hari = { tahun: hariIni.getFullYear(), bulan: hariIni.getMonth(), tanggal: hariIni.getDate() };
  const detik = (ms: number) => Math.floor(ms / 1000);
  return {
    mulai: tanggalMulai && awal ? detik(momenLokal(tanggalMulai, awal)) : 0,
    durasi: awal && akhir ? (momenLokal(hari, akhir) - momenLokal(hari, awal)) / 1000 : 0,
    kadaluwarsa: tanggalSelesai && akhir ? detik(momenLokal(tanggalSelesai, akhir)) : 0,
  };
}

export function buatJadwal(ni: string, niTempatUsaha: string, f: IsianJadwal, hariIni: Date): Jadwal {
  const { mulai, durasi, kadaluwarsa } = waktuJadwal(f, hariIni);
  return {
    ni,
    "ni-tempat-usaha": niTempatUsaha,
    "relasi-pegawai": [...f["relasi-pegawai"]],
    nama: f.nama,
    mulai,
    durasi,
    tipe: f.tipe,
    mingguan: Object.fromEntries(HARI.map((h) => [h, f.mingguan[h]])) as Mingguan,
    pola: { kerja: f.pola.kerja, libur: f.pola.libur },
    kadaluwarsa,
  };
}

export const PESAN_NAMA_JADWAL_KOSONG = "Nama jadwal tidak boleh kosong";
export const PESAN_JAM_MULAI_KOSONG = "Jam mulai tidak boleh kosong";
export const PESAN_JAM_SELESAI_KOSONG = "Jam selesai tidak boleh kosong";
export const PESAN_TANGGAL_MULAI_KOSONG = "Tanggal mulai tidak boleh kosong";
export const PESAN_HARI_KOSONG = "Harap pilih minimum satu hari";
export const PESAN_POLA_TIDAK_VALID = "Hari kerja dan libur tidak valid";

/** The checks of the values, in their fixed order (after the session check). */
export const PERIKSA_JADWAL: readonly Periksa<IsianJadwal>[] = [
  (f) => f.nama === "" && PESAN_NAMA_JADWAL_KOSONG,
  (f) => !bacaJam(f["jam-mulai"]) && PESAN_JAM_MULAI_KOSONG,
  (f) => !bacaJam(f["jam-selesai"]) && PESAN_JAM_SELESAI_KOSONG,
  (f) => !bacaTanggal(f["tanggal-mulai"]) && PESAN_TANGGAL_MULAI_KOSONG,
  (f) => f.tipe === "Mingguan" && !HARI.some((h) => f.mingguan[h]) && PESAN_HARI_KOSONG,
  (f) => f.tipe === "Pola" && (f.pola.kerja <= 0 || f.pola.libur <= 0) && PESAN_POLA_TIDAK_VALID,
];

/** The summary's first line: "Setiap hari" and the ticked days, or the pattern's numbers. */
export function ringkasanHari(f: Pick<IsianJadwal, "tipe" | "mingguan" | "pola">): { teks: string; hari: string[] } {
  if (f.tipe === "Harian") return { teks: "Setiap hari", hari: [] };
  if (f.tipe === "Mingguan") return { teks: "Setiap hari", hari: HARI.filter((h) => f.mingguan[h]).map((h) => LABEL_HARI[h]) };
  if (f.tipe === "Pola") return { teks: `Kerja ${f.pola.kerja} hari dan libur ${f.pola.libur} hari`, hari: [] };
  return { teks: "", hari: [] };
}
