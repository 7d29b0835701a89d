// The schedule record as each of its users takes it: the employee's session start (the schedule
// choice), the month calendar (boxes and cards) and the editor (its single read). Local times are
// those of a fixed zone seven hours east of UTC; today is Monday 15 June 2026, 10.00.
(globalThis as unknown as { process: { env: Record<string, string> } }).process.env.TZ = "Asia/Jakarta";

import { cleanup, screen } from "@solidjs/testing-library";
import type { Component } from "solid-js";
import { pasangJembatan } from "../foundation/host/jembatan";
import { Alamat } from "../server/alamat";
import { HalamanPemilihanPengguna } from "../sessions/HalamanPemilihanPengguna";
import { kolom, pilihan } from "../testing/formulir";
import { bukaTampilan, tunggu } from "../testing/halaman";
import { HARI_KERJA } from "../testing/jadwal";
import { JendelaJadwal } from "./JendelaJadwal";
import { TampilanJadwal } from "./TampilanJadwal";

const WIB = 7 * 3600;
const lokal = (b: number, t: number, jam: number, menit = 0) => Date.UTC(2026, b, t, jam, menit) / 1000 - WIB;

/** A day schedule from Monday 1 June, 08.00 to 16.00, without an end: active now and on every day since. */
const harian = (ni: string, nama: string): Record<string, unknown> => ({
  ni,
  "ni-tempat-usaha": "tu-1",
  "relasi-pegawai": ["pg-1"],
  nama,
  mulai: lokal(5, 1, 8),
  durasi: 8 * 3600,
  tipe: "Harian",
  mingguan: HARI_KERJA,
  pola: { kerja: 0, libur: 0 },
  kadaluwarsa: 0,
});
const PAGI = harian("j-pagi", "Pagi");

/**
 * Opens `tampilan` (at `alamat`) today, the place listing the schedules `daftar` and giving
 * `satu` as the record of any single read.
 */
function buka(tampilan: Component, daftar: unknown[], satu: unknown = daftar[0], alamat?: string) {
  vi.useFakeTimers({ toFake: ["Date"] });
  vi.setSystemTime(new Date(2026, 5, 15, 10, 0));
  bukaTampilan(tampilan, {
    alamat,
    api: {
      [Alamat.manajemen.jadwal.daftar]: () => daftar,
      [Alamat.manajemen.jadwal.satu]: () => [satu],
      [Alamat.manajemen.pegawai.daftar]: () => [{ ni: "pg-1", "nama-pengguna": "budi" }],
      "/modul/marvoki/unduh-nama-dan-deskripsi-tempat-usaha": () => [{ nama: "Toko Satu", deskripsi: "" }],
    },
  });
}

/** The session start's schedule choices, once the list has arrived. */
async function pilihanSesi(daftar: unknown[]): Promise<string[]> {
  buka(HalamanPemilihanPengguna, daftar, undefined, "/pemilihan-pengguna");
  await tunggu(() => expect(pilihan("Pilih jadwal")).toBeTruthy());
  return Array.from(pilihan("Pilih jadwal")!.options).map((o) => o.text);
}

/** The calendar's cards for today and the boxes in today's cell, once the list has arrived. */
async function kalenderHariIni(daftar: unknown[]): Promise<{ kartu: string[]; kotak: string[] }> {
  buka(() => <TampilanJadwal ni-tempat-usaha="tu-1" />, daftar);
  const panel = () => document.querySelector("[data-detail-jadwal]")!;
  await tunggu(() => expect(panel().querySelector("[data-memuat]")).toBeNull());
  const sel = document.querySelector('[data-tanggal="15"]')!;
  return {
    kartu: Array.from(panel().querySelectorAll("button")).map((b) => b.textContent ?? ""),
    kotak: Array.from(sel.querySelectorAll("[data-kotak-jadwal]")).map((k) => k.textContent ?? ""),
  };
}

/** Opens the editor on `jadwal`: its name field once it is filled, or "galat" for the error view. */
async function bukaEditor(jadwal: unknown): Promise<string> {
  buka(() => <JendelaJadwal ni="j-rusak" ni-tempat-usaha="tu-1" muat-ulang={() => undefined} tutup={() => undefined} />, [], jadwal);
  await tunggu(() => expect(screen.queryByText("Mulai Ulang") ?? screen.queryByLabelText("Nama *")).toBeTruthy());
  if (screen.queryByText("Mulai Ulang")) {
    expect(screen.queryByText("Simpan")).toBeNull();
    return "galat";
  }
  return kolom("Nama *").value;
}

afterEach(() => {
  cleanup();
  vi.useRealTimers();
  pasangJembatan(undefined);
});

// Each schedule here has one field the record cannot hold (or no start at all). The session start
// used to offer most of them, the calendar to show them with whatever it made of the field, and
// the editor to refuse them (or to open one without a start at 1970): now none of them uses it.
describe.each<[string, Record<string, unknown>]>([
  ["a name that is not a text", { nama: 7 }],
  ["an employee id that is not a text", { "relasi-pegawai": ["pg-1", 7] }],
  ["no start", { mulai: null }],
  ["a duration that is not a number", { durasi: "8 jam" }],
  ["a type that is not a text", { tipe: 1 }],
  ["weekdays that are not an object", { mingguan: "senin" }],
  ["a weekday that is not true or false", { mingguan: { ...HARI_KERJA, senin: "ya" } }],
  ["a pattern that is not an object", { pola: [2, 1] }],
  ["pattern days that are not numbers", { pola: { kerja: "2", libur: 1 } }],
  ["an end that is not a number", { kadaluwarsa: "besok" }],
  ["an end that is no date", { kadaluwarsa: 1e30 }],
  ["an end time that is no moment", { durasi: 1e20 }],
  ["an id that is neither a text nor a number", { ni: { ni: "j-rusak" } }],
])("a schedule with %s", (_, rusak) => {
  const RUSAK = { ...harian("j-rusak", "Rusak"), ...rusak };

  it("is not offered at session start; the others are", async () => {
    expect(await pilihanSesi([RUSAK, PAGI])).toEqual(["Pilih jadwal", "Pagi (08.00) - (16.00)"]);
  });

  it("shows on no day of the calendar; the others do", async () => {
    expect(await kalenderHariIni([RUSAK, PAGI])).toEqual({ kartu: ["Pagi1/6/202608.00 - 16.00∞"], kotak: ["Pagi08.00 - 16.00"] });
  });

  it("opens in the editor as the error view, so it cannot be saved over", async () => {
    expect(await bukaEditor(RUSAK)).toBe("galat");
  });
});

// What a stored schedule may lack or hold null in: each user takes it as before.
describe.each<[string, Record<string, unknown>, string[]]>([
  ["mingguan and pola null", { mingguan: null, pola: null }, ["Pilih jadwal", "Rata (08.00) - (16.00)"]],
  ["a weekday null, a weekly schedule on a Monday", { tipe: "Mingguan", mingguan: { senin: true, selasa: null } }, ["Pilih jadwal", "Rata (08.00) - (16.00)"]],
  ["mingguan null, a weekly schedule: no day works", { tipe: "Mingguan", mingguan: null }, ["Pilih jadwal"]],
  ["a name, employees and type null", { nama: null, "relasi-pegawai": null, tipe: null }, ["Pilih jadwal", "(08.00) - (16.00)"]],
  ["a number as its id", { ni: 12 }, ["Pilih jadwal", "Rata (08.00) - (16.00)"]],
])("a schedule with %s", (_, ubah, ditawarkan) => {
  const j = { ...harian("j-rata", "Rata"), ...ubah };

  it("is offered at session start as before, and shows in the calendar on the same days", async () => {
    expect(await pilihanSesi([j])).toEqual(ditawarkan);
    cleanup();
    expect((await kalenderHariIni([j])).kotak).toHaveLength(ditawarkan.length - 1);
  });

  it("opens in the editor", async () => {
    expect(await bukaEditor(j)).toBe(typeof j.nama === "string" ? j.nama : "");
  });
});
