import { describe, expect, it } from "vitest";
import { pasangJembatanPalsu } from "../../testing/jembatanPalsu";
import { pasangPenyimpananPalsu } from "../../testing/penyimpananPalsu";
import { jenisPlatform, kodePerangkat, versiAplikasi } from "./perangkat";
import { keluarkanAkun } from "./penyimpanan";

const UUID4 = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;

describe("kodePerangkat", () => {
  it("makes the suffix once, also for overlapping calls, and keeps it after a log out", async () => {
    const palsu = pasangJembatanPalsu();
    const toko = pasangPenyimpananPalsu(palsu);
    const [a, b] = await Promise.all([kodePerangkat(), kodePerangkat()]);
    expect(a).toBe(b);
    const akhiran = a.replace(/^linux-x86_64-/, "");
    expect(akhiran).toMatch(UUID4);
    expect(palsu.argumen("plugin:store|set")).toEqual([
      { rid: 7, key: "NiPerangkat", value: { value: akhiran } },
    ]);
    expect(JSON.parse(toko.berkas())).toEqual({ NiPerangkat: { value: akhiran } });
    await keluarkanAkun();
    expect(await kodePerangkat()).toBe(a);
    expect(palsu.argumen("plugin:store|set")).toHaveLength(1);
  });

  it("two fresh devices get different suffixes", async () => {
    pasangPenyimpananPalsu(pasangJembatanPalsu());
    const a = await kodePerangkat();
    pasangPenyimpananPalsu(pasangJembatanPalsu());
    expect(await kodePerangkat()).not.toBe(a);
  });

  it("uses a stored suffix of any form unchanged", async () => {
    const palsu = pasangJembatanPalsu({ os: { platform: "windows", arch: "x86_64" } });
    pasangPenyimpananPalsu(palsu, { NiPerangkat: "bukan-uuid" });
    expect(await kodePerangkat()).toBe("windows-x86_64-bukan-uuid");
    expect(palsu.argumen("plugin:store|set")).toEqual([]);
  });

  it("passes a store failure on, and a later call tries again", async () => {
    const palsu = pasangJembatanPalsu();
    pasangPenyimpananPalsu(palsu);
    palsu.tangani("plugin:store|save", () => {
      throw new Error("disk full");
    });
    await expect(kodePerangkat()).rejects.toThrow("disk full");
    palsu.tangani("plugin:store|save", () => null);
    await expect(kodePerangkat()).resolves.toMatch(/^linux-x86_64-/);
  });
});

describe("jenisPlatform and versiAplikasi", () => {
  it.each([
    ["android", "mobile"],
    ["ios", "mobile"],
    ["windows", "desktop"],
    ["linux", "desktop"],
    ["", "desktop"],
  ])("%s is %s", (platform, jenis) => {
    pasangJembatanPalsu({ os: { platform } });
    expect(jenisPlatform()).toBe(jenis);
  });

  it("reads the version from the host and passes failures on", async () => {
    const palsu = pasangJembatanPalsu();
    palsu.tangani("plugin:app|version", () => "0.4.3");
    expect(await versiAplikasi()).toBe("0.4.3");
    palsu.tangani("plugin:app|version", () => {
      throw new Error("Command plugin:app|version not allowed by ACL");
    });
    await expect(versiAplikasi()).rejects.toThrow("not allowed by ACL");
    palsu.tangani("plugin:app|version", () => 43);
    await expect(versiAplikasi()).rejects.toThrow("no version text");
  });
});
