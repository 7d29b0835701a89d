// A work schedule as the server sends it, and the one reader of it that every user of the record
// goes through: the session start's schedule choice, the calendar and the editor. A field of
// another kind than the record holds, a schedule without a start, or a moment that the editor's
// date and time fields cannot show makes the record unreadable: a list leaves it out, the editor
// shows the error view, and the active-schedule rule never finds it active. What a stored
// schedule may lack or hold null reads as its empty value, except a weekday, which stays
// missing: the rule counts a missing day as off, and the editor puts in that day's default.
import {
  bacaAngka,
  bacaDaftar,
  bacaRekaman,
  bidang,
  bidangAngka,
  bidangDaftarNi,
  bidangObjek,
  bidangTeks,
  bidangWajib,
  objek,
  type SkemaRekaman,
} from "../server/balasan";
import { teksJam, teksTanggal } from "./waktuLokal";

/** The weekday keys, Sunday first (as a date's weekday number counts). */
export const HARI_MINGGUAN = ["minggu", "senin", "selasa", "rabu", "kamis", "jumat", "sabtu"] as const;
export type HariMingguan = (typeof HARI_MINGGUAN)[number];

export interface Pola {
  kerja: number;
  libur: number;
}

/** The weekday entries of a stored schedule: a day that is missing or null is not there. */
export type MingguanTersimpan = Readonly<Partial<Record<HariMingguan, boolean>>>;

/** A stored schedule as its users take it; it is only read, never changed. */
export interface JadwalTerbaca {
  /** "" when the record carries none; a number is written out. */
  readonly ni: string;
  readonly "relasi-pegawai": readonly string[];
  readonly nama: string;
  /** Unix seconds: the first day and the daily start time. */
  readonly mulai: number;
  /** Seconds from the start time to the end time. */
  readonly durasi: number;
  readonly tipe: string;
  readonly mingguan: MingguanTersimpan;
  readonly pola: Readonly<Pola>;
  /** Unix seconds of the last moment; 0 for none. */
  readonly kadaluwarsa: number;
}

const bidangNiJadwal = bidang("", (v) => (typeof v === "string" ? v : bacaAngka(v) === undefined ? undefined : String(v)));

const bidangHari = bidang<boolean | undefined>(undefined, (v) => (typeof v === "boolean" ? v : undefined));

const SKEMA_JADWAL: SkemaRekaman<JadwalTerbaca> = {
  ni: bidangNiJadwal,
  "relasi-pegawai": bidangDaftarNi,
  nama: bidangTeks,
  mulai: bidangWajib(bacaAngka),
  durasi: bidangAngka,
  tipe: bidangTeks,
  mingguan: bidangObjek(Object.fromEntries(HARI_MINGGUAN.map((h) => [h, bidangHari])) as SkemaRekaman<MingguanTersimpan>),
  pola: bidangObjek<Pola>({ kerja: bidangAngka, libur: bidangAngka }),
  kadaluwarsa: bidangAngka,
};

/** The texts of the editor's time and date fields for a schedule's moments, in local time; "" where they cannot show it. */
export function teksWaktuJadwal(j: Pick<JadwalTerbaca, "mulai" | "durasi" | "kadaluwarsa">) {
  return {
    "jam-mulai": teksJam(j.mulai * 1000),
    "jam-selesai": teksJam((j.mulai + j.durasi) * 1000),
    "tanggal-mulai": teksTanggal(j.mulai * 1000),
    /** Empty without an end. */
    "tanggal-selesai": j.kadaluwarsa === 0 ? "" : teksTanggal(j.kadaluwarsa * 1000),
  };
}

/** The records that bacaJadwal gave: read again (by the rule, for each day of the calendar), each is itself. */
const terbaca = new WeakSet<object>();

/** A stored schedule, or undefined when it does not read (see above). */
export function bacaJadwal(e: unknown): JadwalTerbaca | undefined {
  if (objek(e) && terbaca.has(e)) return e as unknown as JadwalTerbaca;
  const j = bacaRekaman(e, SKEMA_JADWAL);
  if (!j) return undefined;
  const w = teksWaktuJadwal(j);
  const tampil = w["jam-mulai"] !== "" && w["jam-selesai"] !== "" && w["tanggal-mulai"] !== "";
  if (!tampil || (j.kadaluwarsa !== 0 && w["tanggal-selesai"] === "")) return undefined;
  terbaca.add(j);
  return j;
}

/** The place's schedule list: entries without an id, and entries that do not read, are left out. */
export const bacaDaftarJadwal = bacaDaftar<JadwalTerbaca>((e) => {
  const j = bacaJadwal(e);
  return j && j.ni !== "" ? j : undefined;
});
