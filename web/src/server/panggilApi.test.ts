import { Alamat } from "./alamat";
import { describe, expect, it } from "vitest";
import { pasangJembatanPalsu, type JembatanPalsu } from "../testing/jembatanPalsu";
import { pasangPenyimpananPalsu, type PenyimpananPalsu } from "../testing/penyimpananPalsu";
import { GAGAL, panggilApi } from "./panggilApi";

let palsu: JembatanPalsu;
let toko: PenyimpananPalsu;

const sesi = { Ni: "akun-1", NiTempatUsaha: "tu-1", NiPengguna: "p", TipePengguna: "Kasir", NiSesi: "s" };

function mulai(awal: Record<string, string>, jawaban: unknown) {
  palsu = pasangJembatanPalsu();
  toko = pasangPenyimpananPalsu(palsu, awal);
  palsu.tangani("api", () => {
    if (jawaban instanceof Error) throw jawaban;
    return jawaban;
  });
}

const tenang = () => new Promise((r) => setTimeout(r, 0));
const balas = (status: number, header: [string, string][] = [], body: unknown = null) => ({
  body,
  header,
  status,
});

describe("panggilApi cookie text and arguments", () => {
  it.each([
    ["no cookie", {}, ""],
    ["only _kots", { _kots: "t1" }, "_kots=t1"],
    ["only _koak", { _koak: "a1" }, "_koak=a1"],
    ["both, _koak first", { _kots: "t1", _koak: "a1" }, "_koak=a1;_kots=t1"],
    ["empty _koak skipped", { _koak: "", _kots: "t1" }, "_kots=t1"],
    ["other cookies never sent", { _koak: "a1", lain: "x" }, "_koak=a1"],
  ])("%s", async (_, awal, kuki) => {
    mulai(awal, balas(204));
    await panggilApi({ alamat: "/marvoki/utama/unduh-ringkasan" });
    expect(palsu.argumen("api")).toEqual([{ alamat: "/marvoki/utama/unduh-ringkasan", kuki }]);
  });

  it("passes muatan when given, also a bare text or null", async () => {
    mulai({}, balas(200, [], []));
    await panggilApi({ alamat: "/a", muatan: { ni: "" } });
    await panggilApi({ alamat: "/b", muatan: "tu-1" });
    await panggilApi({ alamat: "/c", muatan: null });
    expect(palsu.argumen("api")).toEqual([
      { alamat: "/a", muatan: { ni: "" }, kuki: "" },
      { alamat: "/b", muatan: "tu-1", kuki: "" },
      { alamat: "/c", muatan: null, kuki: "" },
    ]);
  });
});

describe("panggilApi result", () => {
  it.each<[string, unknown, unknown]>([
    ["200 gives the body", balas(200, [], [{ ni: "x" }]), [{ ni: "x" }]],
    ["200 with a null body", balas(200, [], null), null],
    ["422 gives its message", balas(422, [], "Nama sudah dipakai"), "Nama sudah dipakai"],
    ["204 gives null", balas(204), null],
    ["500 gives G", balas(500, [], "oops"), GAGAL],
    ["401 gives G", balas(401, [["set-cookie", "flag; Max-Age=0"]]), GAGAL],
    ["host text (1)", "API tidak dapat diakses (1)", GAGAL],
    ["host text (2)", "API tidak dapat diakses (2)", GAGAL],
    ["host G", "G", GAGAL],
    ["rejected invocation", new Error("Command api not allowed by ACL"), GAGAL],
    ["null answer", null, GAGAL],
    ["a list", [200], GAGAL],
    ["no status", { body: [1], header: [] }, GAGAL],
    ["status as text", { body: [1], header: [], status: "200" }, GAGAL],
    ["200 without body", { header: [], status: 200 }, GAGAL],
    ["header not a list", { body: [1], header: "set-cookie", status: 200 }, [1]],
    ["odd header pairs", { body: [1], header: [null, ["set-cookie"], [1, 2], "x"], status: 200 }, [1]],
  ])("%s", async (_, jawaban, hasil) => {
    mulai({}, jawaban);
    expect(await panggilApi({ alamat: Alamat.akun.masuk, muatan: {} })).toEqual(hasil);
    await tenang();
    expect(palsu.argumen("plugin:store|set")).toEqual([]);
  });

  it("a store that cannot be read gives G without calling the server", async () => {
    mulai({}, balas(200, [], [1]));
    palsu.tangani("plugin:store|load", () => {
      throw new Error("no data folder");
    });
    expect(await panggilApi({ alamat: "/a" })).toBe(GAGAL);
    expect(palsu.argumen("api")).toEqual([]);
  });
});

describe("panggilApi 401 log-out", () => {
  it.each([
    ["lower case", "_koak=; Max-Age=0; Path=/", false],
    ["any case", "_KOAK=; max-AGE=0", false],
    ["second pair", "_koak=; Max-Age=0", true],
  ])("an expired _koak (%s) logs out and gives G", async (_, nilai, kedua) => {
    const header: [string, string][] = kedua ? [["set-cookie", "_kots=z"], ["set-cookie", nilai]] : [["set-cookie", nilai]];
    mulai({ ...sesi, _koak: "a", _kots: "t", PosisiNavigasi: "Kasir" }, balas(401, header));
    expect(await panggilApi({ alamat: Alamat.akun.masuk })).toBe(GAGAL);
    await tenang();
    expect(palsu.argumen("plugin:store|delete").map((a) => a.key)).toEqual([
      "Ni",
      "NiTempatUsaha",
      "NiPengguna",
      "TipePengguna",
      "NiSesi",
    ]);
    // The cookies stay (nothing of the reply is stored) and the next call still carries them.
    expect(palsu.argumen("plugin:store|set")).toEqual([]);
    await panggilApi({ alamat: "/b" });
    expect(palsu.argumen("api")[1]?.kuki).toBe("_koak=a;_kots=t");
  });

  it.each([
    ["max-age=0 on another cookie", "_kots=; Max-Age=0"],
    ["_koak without expiry", "_koak=baru; Max-Age=3600"],
  ])("a 401 with %s deletes nothing", async (_, nilai) => {
    mulai(sesi, balas(401, [["set-cookie", nilai]]));
    expect(await panggilApi({ alamat: "/x" })).toBe(GAGAL);
    await tenang();
    expect(palsu.argumen("plugin:store|delete")).toEqual([]);
  });

  it("an expiring value on a non-401 reply logs nobody out", async () => {
    mulai(sesi, balas(200, [["set-cookie", "_koak=; Max-Age=0"]], []));
    expect(await panggilApi({ alamat: "/x" })).toEqual([]);
    await tenang();
    expect(palsu.argumen("plugin:store|delete")).toEqual([]);
  });
});

describe("panggilApi login cookies", () => {
  async function simpanan(status: number, nilai: string[], alamat: string = Alamat.akun.masuk) {
    mulai({}, balas(status, nilai.map((v): [string, string] => ["set-cookie", v]), [{ ni: "a" }]));
    await panggilApi({ alamat, muatan: { nama: "budi" } });
    await tenang();
    return palsu.argumen("plugin:store|set").map((a) => [a.key, a.value]);
  }
  const terlindung = (v: string) => ({ value: v, lindungi: true });

  it.each<[string, string[], [string, string][]]>([
    ["a value holding =", ["_koak=ab=c==; Path=/; HttpOnly"], [["_koak", "ab=c=="]]],
    [
      "an Expires date with a comma",
      ["_kots=t1; Expires=Wed, 21 Oct 2026 07:28:00 GMT; Path=/"],
      [["_kots", "t1"]],
    ],
    ["two folded cookies", ["_koak=a1; Path=/, _kots=t1"], [["_koak", "a1"], ["_kots", "t1"]]],
    ["two lines and another name", ["_koak=a1", "lain = x ; Secure"], [["_koak", "a1"], ["lain", "x"]]],
    ["no = and an empty name skipped", ["tanpa-sama; Path=/, =kosong, _kots=t"], [["_kots", "t"]]],
    ["an empty value is stored", ["_koak=; Path=/"], [["_koak", ""]]],
    ["an = only after ; is no cookie", ["flag; a=b"], []],
  ])("%s", async (_, nilai, kuki) => {
    const set = await simpanan(200, nilai);
    expect(set).toEqual(kuki.map(([k, v]) => [k, terlindung(v)]));
    expect(toko.jumlahSimpan()).toBe(kuki.length);
  });

  it("stores them for a 422 and a 401 that does not expire _koak", async () => {
    expect(await simpanan(422, ["_koak=a1"])).toEqual([["_koak", terlindung("a1")]]);
    expect(await simpanan(401, ["_koak=a1"])).toEqual([["_koak", terlindung("a1")]]);
  });

  it("ignores Set-Cookie on any other path", async () => {
    expect(await simpanan(200, ["_koak=a1"], "/modul/akun/masuk-akun/")).toEqual([]);
    expect(await simpanan(200, ["_koak=a1"], "/marvoki/utama/unduh-ringkasan")).toEqual([]);
  });

  it("hands the reply back before the writes and survives a failing write", async () => {
    mulai({}, balas(200, [["set-cookie", "_koak=a1"], ["set-cookie", "_kots=t1"]], [{ ni: "a" }]));
    palsu.tangani("plugin:store|save", () => {
      throw new Error("disk full");
    });
    const hasil = await panggilApi({ alamat: Alamat.akun.masuk, muatan: {} });
    expect(hasil).toEqual([{ ni: "a" }]);
    await tenang();
    expect(palsu.argumen("plugin:store|set").map((a) => a.key)).toEqual(["_koak", "_kots"]);
    expect(toko.berkas()).toBe("");
  });
});
