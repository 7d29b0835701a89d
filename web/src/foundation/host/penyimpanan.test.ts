import { beforeEach, describe, expect, it } from "vitest";
import { pasangJembatanPalsu, type JembatanPalsu } from "../../testing/jembatanPalsu";
import { pasangPenyimpananPalsu, type PenyimpananPalsu } from "../../testing/penyimpananPalsu";
import {
  akhiriSesi,
  bacaKunci,
  bacaSesiAkun,
  hapusKunci,
  keluarkanAkun,
  penyimpanan,
  simpanKunci,
  rahasiaSementara,
} from "./penyimpanan";

let palsu: JembatanPalsu;
let toko: PenyimpananPalsu;

function mulai(awal: Record<string, string> = {}) {
  palsu = pasangJembatanPalsu();
  toko = pasangPenyimpananPalsu(palsu, awal);
}

const sesiPenuh = {
  Ni: "akun-1",
  NiTempatUsaha: "tu-1",
  NiPengguna: "akun-1",
  TipePengguna: "Admin",
  PosisiNavigasi: "Kasir",
  NiSesi: "sesi-1",
  NiPerangkat: "perangkat",
  MesinCetak: "/dev/ttyUSB0",
  NamaAkunAtauAlamatSurel: "budi",
  _koak: "a",
};

describe("penyimpanan", () => {
  beforeEach(() => mulai());

  it("opens json.json once, without auto-save or defaults", async () => {
    await Promise.all([bacaKunci({ kunci: "Ni" }), bacaKunci({ kunci: "NiSesi" }), penyimpanan()]);
    expect(palsu.argumen("plugin:store|load")).toEqual([
      { path: "json.json", options: { autoSave: false, defaults: {} } },
    ]);
  });

  it.each([
    ["never written", {}, "", {}],
    ["stored empty", { Ni: "" }, "", { ni: "" }],
    ["stored", { Ni: "akun-1" }, "akun-1", { ni: "akun-1" }],
  ])("Ni %s: bacaKunci and bacaSesiAkun", async (_, awal, teks, sesi) => {
    mulai(awal);
    expect(await bacaKunci({ kunci: "Ni" })).toBe(teks);
    expect(await bacaSesiAkun()).toEqual(sesi);
  });

  it.each([
    ["kept for good", null, false],
    ["kept in memory only", "memori", true],
  ])("a protected value %s is reported as such", async (_, jawaban, sementara) => {
    palsu.tangani("plugin:store|set", () => jawaban);
    await simpanKunci([{ kunci: "Ni", nilai: "akun-1" }, { kunci: "_koak", nilai: "k", lindungi: true }]);
    expect(rahasiaSementara()).toBe(sementara);
  });

  it("reads an entry of the wrong shape as missing", async () => {
    palsu.tangani("plugin:store|get", () => [{ value: 5 }, true]);
    expect(await bacaKunci({ kunci: "Ni" })).toBe("");
    expect(await bacaSesiAkun()).toEqual({});
    palsu.tangani("plugin:store|get", () => "odd");
    expect(await bacaKunci({ kunci: "Ni" })).toBe("");
  });

  it("simpanKunci sets in order, the later entry wins, and saves once", async () => {
    await simpanKunci([
      { kunci: "MesinCetak", nilai: "COM1" },
      { kunci: "MesinCetak", nilai: "COM3" },
    ]);
    expect(palsu.perintah().slice(1)).toEqual([
      "plugin:store|set",
      "plugin:store|set",
      "plugin:store|save",
    ]);
    expect(palsu.argumen("plugin:store|set")[1]).toEqual({
      rid: 7,
      key: "MesinCetak",
      value: { value: "COM3" },
    });
    expect(await bacaKunci({ kunci: "MesinCetak" })).toBe("COM3");
    expect(JSON.parse(toko.berkas())).toEqual({ MesinCetak: { value: "COM3" } });
  });

  it("an empty list only saves; deleting missing keys succeeds and saves", async () => {
    await simpanKunci([]);
    await hapusKunci({ kunci: ["NiSesi", "MesinCetak"] });
    expect(palsu.perintah()).toEqual([
      "plugin:store|load",
      "plugin:store|save",
      "plugin:store|delete",
      "plugin:store|delete",
      "plugin:store|save",
    ]);
    expect(toko.jumlahSimpan()).toBe(2);
  });

  it("the password and cookie keys reach the store only protected", async () => {
    await simpanKunci([
      { kunci: "NamaAkunAtauAlamatSurel", nilai: "budi" },
      { kunci: "KataSandi", nilai: "rahasia-sandi" },
      { kunci: "_koak", nilai: "kuki-akun" },
      { kunci: "lain", nilai: "kuki-lain" },
    ]);
    const nilai = palsu.argumen("plugin:store|set").map((a) => a.value);
    expect(nilai).toEqual([
      { value: "budi" },
      { value: "rahasia-sandi", lindungi: true },
      { value: "kuki-akun", lindungi: true },
      { value: "kuki-lain", lindungi: true },
    ]);
    for (const bersih of ["rahasia-sandi", "kuki-akun", "kuki-lain"]) {
      expect(toko.berkas()).not.toContain(bersih);
    }
    expect(await bacaKunci({ kunci: "KataSandi" })).toBe("rahasia-sandi");
    expect(await bacaKunci({ kunci: "_koak" })).toBe("kuki-akun");
  });

  it.each([
    [
      "akhiriSesi",
      akhiriSesi,
      ["NiPengguna", "TipePengguna", "PosisiNavigasi", "NiSesi"],
    ],
    ["keluarkanAkun", keluarkanAkun, ["Ni", "NiTempatUsaha", "NiPengguna", "TipePengguna", "NiSesi"]],
  ])("%s deletes its key set in order and keeps the rest", async (_, helper, dihapus) => {
    mulai(sesiPenuh);
    await helper();
    expect(palsu.argumen("plugin:store|delete").map((a) => a.key)).toEqual(dihapus);
    expect(toko.jumlahSimpan()).toBe(1);
    const sisa = Object.keys(sesiPenuh).filter((k) => !dihapus.includes(k));
    expect([...toko.entri.keys()].sort()).toEqual(sisa.sort());
  });

  it("akhiriSesi without an open session keeps Ni and NiTempatUsaha", async () => {
    mulai({ Ni: "akun-1", NiTempatUsaha: "tu-1" });
    await akhiriSesi();
    expect(await bacaSesiAkun()).toEqual({ ni: "akun-1" });
    expect(await bacaKunci({ kunci: "NiTempatUsaha" })).toBe("tu-1");
  });

  it("a failing store command reaches the caller unchanged, after the earlier steps", async () => {
    palsu.tangani("plugin:store|delete", (a) => {
      if (a.key === "TipePengguna") throw new Error("disk full");
      return true;
    });
    await expect(akhiriSesi()).rejects.toThrow("disk full");
    expect(palsu.argumen("plugin:store|delete").map((a) => a.key)).toEqual([
      "NiPengguna",
      "TipePengguna",
    ]);
    expect(toko.jumlahSimpan()).toBe(0);
  });

  it("a failed opening fails every helper", async () => {
    palsu.tangani("plugin:store|load", () => {
      throw new Error("no data folder");
    });
    await expect(bacaKunci({ kunci: "Ni" })).rejects.toThrow("no data folder");
    await expect(simpanKunci([])).rejects.toThrow("no data folder");
  });
});
