import { afterEach, describe, expect, it } from "vitest";
import { pasangJembatan } from "../foundation/host/jembatan";
import { pasangJembatanPalsu } from "../testing/jembatanPalsu";
import { BAGIAN_TULIS, bacaArsip, batasSampai, simpanArsip, tanggalUtc, tarikSampai } from "./laporan";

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
    expect(bacaArsip([80, 75, 3, 4, 0, 255])).toEqual(new Uint8Array([80, 75, 3, 4, 0, 255]));
  });

  it.each([
    ["an archive", Uint8Array.of(80, 75, 3, 4, 0, 255)],
    ["an empty body", new Uint8Array(0)],
    ["a view into a larger buffer", new Uint8Array(Uint8Array.of(9, 80, 75, 9).buffer, 1, 2)],
  ])("takes %s as the host hands it, a Uint8Array, without copying it", (_, bita) => {
    expect(bacaArsip(bita)).toBe(bita);
  });
});

describe("saving the archive", () => {
  afterEach(() => pasangJembatan(undefined));

  /**
   * A fake file plugin: the file's bytes as the calls leave them; `gagalPada` fails that call.
   * Like the host, it writes a part when its call ends, and each call takes less time than the
   * one before it, so that parts not made to wait for the one before would land out of order.
   * `dijalan` notes the most writes that were under way (sent, not yet answered) at once.
   */
  function berkas(gagalPada?: number) {
    const palsu = pasangJembatanPalsu();
    let isi: Uint8Array[] = [];
    let panggilan = 0;
    let jalan = 0;
    const dijalan = { paling: 0 };
    const invokeAsli = palsu.invoke.bind(palsu);
    palsu.invoke = (cmd, args, opsi) => {
      if (cmd !== "plugin:fs|write_file") return invokeAsli(cmd, args, opsi);
      dijalan.paling = Math.max(dijalan.paling, ++jalan);
      const p = invokeAsli(cmd, args, opsi);
      p.then(() => jalan--, () => jalan--);
      return p;
    };
    palsu.tangani("plugin:dialog|save", () => "/tmp/laporan.zip");
    palsu.tangani("plugin:fs|write_file", async (a) => {
      const ke = ++panggilan;
      await new Promise((r) => setTimeout(r, Math.max(0, 10 - ke)));
      if (ke === gagalPada) throw new Error("cannot write `/tmp/laporan.zip`: No space left on device");
      if (!(a.data instanceof Uint8Array)) throw new Error("the bytes came as " + typeof a.data);
      const bagian = a.data.slice();
      isi = (a.options as { append?: boolean }).append === true ? [...isi, bagian] : [bagian];
      return null;
    });
    palsu.tangani("plugin:fs|remove", () => ((isi = []), null));
    const semua = () => {
      const hasil = new Uint8Array(isi.reduce((n, b) => n + b.length, 0));
      isi.reduce((di, b) => (hasil.set(b, di), di + b.length), 0);
      return hasil;
    };
    return { palsu, isi: semua, dijalan };
  }

  const sama = (a: Uint8Array, b: Uint8Array) => a.length === b.length && a.every((x, i) => x === b[i]);

  const arsip = (n: number) => Uint8Array.from({ length: n }, (_, i) => (i * 7) % 256);

  it.each([
    ["an empty archive", 0, 1],
    ["a small archive", 10, 1],
    ["exactly one part", BAGIAN_TULIS, 1],
    ["a part and a byte", BAGIAN_TULIS + 1, 2],
    ["two and a half parts", Math.floor(2.5 * BAGIAN_TULIS), 3],
  ])("%s is written unchanged, the first part replacing the file and the rest appended", async (_, n, bagian) => {
    const { palsu, isi, dijalan } = berkas();
    const bita = arsip(n);
    expect(await simpanArsip("laporan-2025-01-31.zip", bita)).toEqual({ keadaan: "tersimpan" });
    const tulis = palsu.argumen("plugin:fs|write_file");
    expect(tulis).toHaveLength(bagian);
    expect(dijalan.paling).toBe(Math.min(bagian, 2));
    expect(tulis.map((a) => a.options)).toEqual([{}, ...Array<unknown>(bagian - 1).fill({ append: true })]);
    expect(tulis.every((a) => a.path === "/tmp/laporan.zip")).toBe(true);
    expect(sama(isi(), bita)).toBe(true);
  });

  it.each([
    ["the first part", 1, false],
    ["a middle part", 2, true],
    ["the last part", 3, true],
  ])("a failure of %s gives the reason; no later part is written; a begun file is removed", async (_, gagalPada, dihapus) => {
    const { palsu } = berkas(gagalPada);
    expect(await simpanArsip("laporan.zip", arsip(3 * BAGIAN_TULIS))).toEqual({
      keadaan: "gagal",
      pesan: "Laporan gagal disimpan: cannot write `/tmp/laporan.zip`: No space left on device",
    });
    expect(palsu.argumen("plugin:fs|write_file")).toHaveLength(gagalPada);
    expect(palsu.argumen("plugin:fs|remove")).toEqual(dihapus ? [{ path: "/tmp/laporan.zip" }] : []);
  });
});
