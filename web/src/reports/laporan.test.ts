import { describe, expect, it } from "vitest";
import { bacaArsip, batasSampai, tanggalUtc, tarikSampai } from "./laporan";

describe("report dates", () => {
  it.each([
    ["2025-01-10", "2025-02-10"],
    ["2025-01-31", "2025-03-03"],
    ["2024-01-31", "2024-03-02"], // leap year
    ["2025-03-31", "2025-05-01"],
    ["2025-12-15", "2026-01-15"],
    ["2025-12-31", "2026-01-31"],
    ["2024-02-29", "2024-03-29"],
    ["", undefined],
    ["2025-02-30", undefined],
    ["2025-1-5", undefined],
  ])("the end date after %j may be at most %j", (dari, batas) => expect(batasSampai(dari)).toBe(batas));

  it.each([
    ["2025-01-05", "2025-02-10", "2025-02-05"], // beyond the new bound: pulled back
    ["2025-01-05", "2025-02-05", "2025-02-05"], // on the bound: kept
    ["2025-02-20", "2025-02-10", "2025-02-10"], // before the new start: left for the field's own check
    ["", "2025-02-10", "2025-02-10"], // no start, no bound
    ["2025-01-05", "", ""],
  ])("moving the start to %s turns the end %s into %s", (dari, sampai, hasil) =>
    expect(tarikSampai(dari, sampai)).toBe(hasil));

  it.each([
    ["2025-01-31T23:59:59.999Z", "2025-01-31"],
    ["2025-02-01T00:00:00.000Z", "2025-02-01"],
    ["0999-03-04T12:00:00.000Z", "0999-03-04"],
  ])("%s is the report date %s", (iso, teks) => expect(tanggalUtc(new Date(iso))).toBe(teks));
});

describe("the report reply", () => {
  const SERVER = "Kesalahan server, silakan coba beberapa saat lagi";
  it.each([
    ["nothing (204)", null, "Belum ada transaksi di rentang yang ditentukan"],
    ["the failure marker", "G", SERVER],
    ["a server message", "Rentang waktu laporan maksimal satu bulan", "Rentang waktu laporan maksimal satu bulan"],
    ["an object", { a: 1 }, SERVER],
    ["a value above a byte", [80, 75, 256], SERVER],
    ["a negative value", [80, -1], SERVER],
    ["a fraction", [80, 1.5], SERVER],
    ["a text in the list", [80, "75"], SERVER],
  ])("%s gives %j", (_, balasan, pesan) => expect(bacaArsip(balasan)).toBe(pesan));

  it("gives the bytes of a list of byte values, in order", () => {
    expect(bacaArsip([80, 75, 3, 4, 0, 255])).toEqual([80, 75, 3, 4, 0, 255]);
  });
});
