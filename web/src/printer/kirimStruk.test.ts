import { describe, expect, it } from "vitest";
import { pasangJembatanPalsu } from "../testing/jembatanPalsu";
import { pasangPenyimpananPalsu } from "../testing/penyimpananPalsu";
import { kirimStruk } from "./kirimStruk";

describe("kirimStruk", () => {
  it("sends the receipt unchanged to the stored printer", async () => {
    const palsu = pasangJembatanPalsu();
    pasangPenyimpananPalsu(palsu, { MesinCetak: "ttyUSB0" });
    palsu.tangani("plugin:portiva|kirim", () => null);
    await expect(kirimStruk([27, 64, 65])).resolves.toBeUndefined();
    expect(palsu.argumen("plugin:portiva|kirim")).toEqual([{ muatan: { alamat: "ttyUSB0", data: [27, 64, 65] } }]);
  });

  it("sends nothing when no printer is stored", async () => {
    const palsu = pasangJembatanPalsu();
    pasangPenyimpananPalsu(palsu, { MesinCetak: "" });
    await kirimStruk([1]);
    pasangPenyimpananPalsu(palsu);
    await kirimStruk([1]);
    expect(palsu.argumen("plugin:portiva|kirim")).toEqual([]);
  });

  it.each([
    ["the send fails", "plugin:portiva|kirim"],
    ["the store cannot be read", "plugin:store|get"],
  ])("never rejects: %s", async (_, gagal) => {
    const palsu = pasangJembatanPalsu();
    pasangPenyimpananPalsu(palsu, { MesinCetak: "ttyUSB0" });
    palsu.tangani("plugin:portiva|kirim", () => null);
    palsu.tangani(gagal, () => {
      throw new Error("invalid args `muatan` for command `kirim`: boom");
    });
    await expect(kirimStruk([256])).resolves.toBeUndefined();
  });
});
