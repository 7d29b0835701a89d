import { afterEach, describe, expect, it } from "vitest";
import { tulisBerkas, tulisKeBerkasTerbuka } from "./berkas";
import { pasangJembatan } from "./jembatan";
import { pasangJembatanPalsu } from "../../testing/jembatanPalsu";

describe("berkas", () => {
  afterEach(() => pasangJembatan(undefined));

  it("hands the file plugin the bytes as a Uint8Array, never as a list of numbers", async () => {
    const palsu = pasangJembatanPalsu()
      .tangani("plugin:fs|write_file", () => null)
      .tangani("plugin:fs|write", (a) => (a.data as Uint8Array).length);
    const isi = new Uint8Array([0x50, 0x4b, 3, 4, 0, 255]);
    await tulisBerkas("/home/kasir/laporan.zip", isi);
    await tulisBerkas("gambar/1", isi.subarray(1, 3), { baseDir: "APPLOCALDATA", append: true });
    expect(await tulisKeBerkasTerbuka(7, isi)).toBe(6);
    const [utuh, sebagian] = palsu.argumen("plugin:fs|write_file");
    expect(utuh).toEqual({ path: "/home/kasir/laporan.zip", data: isi, options: {} });
    expect(utuh!.data).toBeInstanceOf(Uint8Array);
    expect(sebagian!.options).toEqual({ baseDir: "APPLOCALDATA", append: true });
    expect([...(sebagian!.data as Uint8Array)]).toEqual([0x4b, 3]);
    expect(palsu.argumen("plugin:fs|write")[0]!.data).toBeInstanceOf(Uint8Array);
  });

  it("a failed write rejects with the plugin's reason", async () => {
    pasangJembatanPalsu().tangani("plugin:fs|write_file", () => {
      throw new Error("cannot open `/root/x`: Permission denied");
    });
    await expect(tulisBerkas("/root/x", new Uint8Array(1))).rejects.toThrow("Permission denied");
  });
});
