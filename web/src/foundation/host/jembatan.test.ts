import { afterEach, describe, expect, it } from "vitest";
import { convertFileSrc, infoOs, invoke, listen, pasangJembatan, pengaturan } from "./jembatan";
import { pasangJembatanPalsu } from "../../testing/jembatanPalsu";

describe("jembatan", () => {
  afterEach(() => {
    pasangJembatan(undefined);
    delete window.__MARVOKI__;
  });

  it("without a host every call rejects and the facts are empty", async () => {
    await expect(invoke("plugin:app|version")).rejects.toThrow("host bridge unavailable");
    await expect(listen("e", () => {})).rejects.toThrow("host bridge unavailable");
    expect(infoOs().platform).toBe("");
    expect(pengaturan().alamatServer).toBe("");
    expect(convertFileSrc("/a b/c")).toBe("asset://localhost/%2Fa%20b%2Fc");
  });

  it("uses window.__MARVOKI__ and turns throws and odd rejections into Errors", async () => {
    window.__MARVOKI__ = {
      invoke: (cmd) => (cmd === "boom" ? (() => { throw "sync"; })() : Promise.reject("host text")),
      listen: () => Promise.resolve(() => {}),
      convertFileSrc: (p) => "x:" + p,
      os: { platform: "linux", arch: 5 } as never,
      settings: { alamatServer: "https://s" } as never,
    };
    await expect(invoke("boom")).rejects.toThrow("sync");
    const e = await invoke("x").catch((x: unknown) => x);
    expect(e).toBeInstanceOf(Error);
    expect((e as Error).message).toBe("host text");
    expect(infoOs()).toMatchObject({ platform: "linux", arch: "", locale: null });
    expect(pengaturan()).toMatchObject({ alamatServer: "https://s", versi: "" });
    expect(convertFileSrc("/p")).toBe("x:/p");
  });

  it("the fake records calls, passes arguments and delivers events", async () => {
    const palsu = pasangJembatanPalsu();
    palsu.tangani("plugin:app|version", () => "0.4.3");
    expect(await invoke("plugin:app|version")).toBe("0.4.3");
    await expect(invoke("nope", { a: 1 })).rejects.toThrow("unhandled command nope");
    expect(palsu.panggilan).toEqual([
      { cmd: "plugin:app|version", args: {} },
      { cmd: "nope", args: { a: 1 } },
    ]);
    const diterima: unknown[] = [];
    const lepas = await listen("deep-link://new-url", (p) => diterima.push(p));
    palsu.kirimEvent("deep-link://new-url", ["marvoki://x"]);
    lepas();
    palsu.kirimEvent("deep-link://new-url", ["marvoki://y"]);
    expect(diterima).toEqual([["marvoki://x"]]);
  });
});
