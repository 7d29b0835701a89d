import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { pasangJembatanPalsu, type JembatanPalsu } from "../testing/jembatanPalsu";
import { JedaPembaruan, mulaiPembaruanSenyap } from "./pembaruan";

const PEMBARUAN = { rid: 3, currentVersion: "0.4.3", version: "0.4.4", rawJson: {} };

function tertunda<T>() {
  let selesai!: (v: T) => void;
  let gagal!: (e: Error) => void;
  const janji = new Promise<T>((a, b) => {
    selesai = a;
    gagal = b;
  });
  return { janji, selesai, gagal };
}

let palsu: JembatanPalsu;
let hentikan: () => void = () => {};

function mulai(cek: () => unknown, platform = "linux", lain: Record<string, () => unknown> = {}) {
  palsu = pasangJembatanPalsu({ os: { platform } });
  palsu
    .tangani("plugin:updater|check", cek)
    .tangani("plugin:updater|download_and_install", () => null)
    .tangani("plugin:process|restart", () => null);
  for (const [perintah, penangan] of Object.entries(lain)) palsu.tangani(perintah, penangan);
  hentikan = mulaiPembaruanSenyap();
}

describe("silent update loop", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => {
    hentikan();
    vi.useRealTimers();
  });

  it("checks at once, then every 240,000 ms", async () => {
    mulai(() => null);
    expect(palsu.argumen("plugin:updater|check")).toEqual([{}]);
    await vi.advanceTimersByTimeAsync(JedaPembaruan - 1);
    expect(palsu.argumen("plugin:updater|check")).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(palsu.argumen("plugin:updater|check")).toHaveLength(2);
    await vi.advanceTimersByTimeAsync(2 * JedaPembaruan);
    expect(palsu.argumen("plugin:updater|check")).toHaveLength(4);
  });

  it.each(["plugin:updater|check", "plugin:updater|download_and_install"])(
    "starts no pass while %s of the last one still waits, and checks at the first tick after it ends",
    async (perintah) => {
      const langkah = tertunda<null>();
      mulai(() => PEMBARUAN, "linux", { [perintah]: () => langkah.janji });
      await vi.advanceTimersByTimeAsync(3 * JedaPembaruan);
      expect(palsu.argumen("plugin:updater|check")).toHaveLength(1);
      expect(palsu.argumen("plugin:updater|download_and_install").length).toBeLessThanOrEqual(1);
      langkah.selesai(null);
      await vi.advanceTimersByTimeAsync(JedaPembaruan - 1);
      expect(palsu.argumen("plugin:updater|check")).toHaveLength(1);
      await vi.advanceTimersByTimeAsync(1);
      expect(palsu.argumen("plugin:updater|check")).toHaveLength(2);
    },
  );

  it.each<[string, () => unknown]>([
    ["no newer version", () => null],
    ["an unreachable endpoint", () => Promise.reject(new Error("error sending request"))],
    ["a throwing check", () => {
      throw new Error("boom");
    }],
    ["an answer without rid", () => ({ version: "0.4.4" })],
    ["an odd answer", () => "update"],
  ])("%s ends the pass silently and the next tick still checks", async (_, cek) => {
    mulai(cek);
    await vi.advanceTimersByTimeAsync(JedaPembaruan);
    expect(palsu.perintah()).toEqual(["plugin:updater|check", "plugin:updater|check"]);
  });

  it("downloads and installs an update, and restarts only when installing returns", async () => {
    const pasang = tertunda<null>();
    mulai(() => PEMBARUAN);
    palsu.tangani("plugin:updater|download_and_install", () => pasang.janji);
    await vi.advanceTimersByTimeAsync(0);
    expect(palsu.argumen("plugin:updater|download_and_install")).toEqual([{ rid: 3 }]);
    expect(palsu.argumen("plugin:process|restart")).toEqual([]);
    pasang.selesai(null);
    await vi.advanceTimersByTimeAsync(0);
    expect(palsu.argumen("plugin:process|restart")).toEqual([{}]);
  });

  it("a failed download or signature check installs nothing and restarts nothing", async () => {
    mulai(() => PEMBARUAN);
    palsu.tangani("plugin:updater|download_and_install", () => {
      throw new Error("signature verification failed");
    });
    await vi.advanceTimersByTimeAsync(JedaPembaruan);
    expect(palsu.perintah()).toEqual([
      "plugin:updater|check",
      "plugin:updater|download_and_install",
      "plugin:updater|check",
      "plugin:updater|download_and_install",
    ]);
  });

  it.each(["android", "ios"])("never runs on %s", async (platform) => {
    mulai(() => null, platform);
    await vi.advanceTimersByTimeAsync(3 * JedaPembaruan);
    expect(palsu.panggilan).toEqual([]);
  });
});
