import { fireEvent, render, screen } from "@solidjs/testing-library";
import { pasangJembatan } from "../host/jembatan";
import { alamatTayang, GambarMedia } from "./GambarMedia";
import { bytesGambar, masihSegar } from "./cacheGambar";
import { KartuGambar } from "./KartuGambar";
import { namaBerkasGambar } from "./Gambar";
import { pasangJembatanPalsu, type JembatanPalsu } from "../../testing/jembatanPalsu";

const PNG = new Uint8Array([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 1, 2, 3]);
const DATA_LOKAL = "/home/kasir/.local/share/com.dunaro.marvoki";
const MENIT = 60_000;

interface Berkas {
  bytes: number[];
  mtime: number;
}

/** A local data folder in memory behind the fs, path and resources commands. */
function fsPalsu(palsu: JembatanPalsu, opsi: { tulisGagal?: boolean } = {}) {
  const berkas = new Map<string, Berkas>();
  const folder = new Set<string>();
  const terbuka = new Map<number, string>();
  let ridBerikut = 10;
  const jalur = (a: Record<string, unknown>) => {
    expect(a.options).toMatchObject({ baseDir: "APPLOCALDATA" });
    return a.path as string;
  };
  palsu
    .tangani("plugin:path|resolve_directory", (a) => {
      expect(a).toEqual({ directory: "APPLOCALDATA" });
      return DATA_LOKAL;
    })
    .tangani("plugin:path|join", (a) => (a.paths as string[]).join("/"))
    .tangani("plugin:fs|exists", (a) => folder.has(jalur(a)) || berkas.has(jalur(a)))
    .tangani("plugin:fs|mkdir", (a) => {
      folder.add(jalur(a));
      return null;
    })
    .tangani("plugin:fs|stat", (a) => {
      const b = berkas.get(jalur(a));
      if (!b) throw new Error("not found");
      return { isFile: true, isDirectory: false, isSymlink: false, size: b.bytes.length, mtime: b.mtime };
    })
    .tangani("plugin:fs|create", (a) => {
      const p = jalur(a);
      berkas.set(p, { bytes: [], mtime: Date.now() });
      terbuka.set(++ridBerikut, p);
      return ridBerikut;
    })
    .tangani("plugin:fs|write", (a) => {
      if (opsi.tulisGagal) throw new Error("disk full");
      const b = berkas.get(terbuka.get(a.rid as number)!)!;
      b.bytes.push(...(a.data as number[]));
      b.mtime = Date.now();
      return (a.data as number[]).length;
    })
    .tangani("plugin:resources|close", (a) => {
      if (!terbuka.delete(a.rid as number)) throw new Error("unknown rid");
      return null;
    })
    .tangani("plugin:fs|remove", (a) => berkas.delete(jalur(a)) && null);
  return { berkas, folder, terbuka };
}

function unduhan(jawab: () => Response | Promise<Response>) {
  const f = vi.fn(async (_url: string) => jawab());
  vi.stubGlobal("fetch", f);
  return f;
}

/** Waits on real timers; only Date is faked here, so the clock stands still meanwhile. */
async function tunggu(cek: () => void) {
  for (let i = 0; i < 200; i++) {
    try {
      return cek();
    } catch {
      await new Promise((r) => setTimeout(r, 1));
    }
  }
  cek();
}

const latar = (el: Element) => (el as HTMLElement).style.backgroundImage;

async function tampil(ni: string | undefined, media: { sumber: string; deskripsi: string } | null | undefined) {
  const r = render(() => <GambarMedia ni={ni} media={media} />);
  await tunggu(() => expect(screen.getByRole("img")).toBeTruthy());
  const el = screen.getByRole("img");
  const teks = latar(el);
  r.unmount();
  return teks;
}

describe("GambarMedia", () => {
  let palsu: JembatanPalsu;
  beforeEach(() => {
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(new Date("2026-03-01T08:00:00Z"));
    palsu = pasangJembatanPalsu();
  });
  afterEach(() => {
    vi.useRealTimers();
    vi.unstubAllGlobals();
    pasangJembatan(undefined);
  });

  it("without props shows the placeholder with a fresh address and caches nothing", async () => {
    const f = unduhan(() => new Response(PNG));
    const r = render(() => <GambarMedia />);
    const el = screen.getByRole("img");
    expect(latar(el)).toBe(`url("/tidak-ada-gambar.png?w=${Date.now()}")`);
    expect(el.className).toBe("h-full w-full bg-white");
    expect(palsu.perintah()).toEqual([]);
    expect(f).not.toHaveBeenCalled();
    r.unmount();
  });

  it.each(["p/1", "p\\1", "c:1", "..", ".", ""])("id %j is not a file name: shown from the server, no file", async (ni) => {
    unduhan(() => new Response(PNG));
    const teks = await tampil(ni, { sumber: "abc", deskripsi: "kopi.png" });
    expect(teks).toBe(`url("https://127.0.0.1:8444?s=abc&w=${Date.now()}")`);
    expect(palsu.perintah().filter((c) => c.startsWith("plugin:fs"))).toEqual([]);
  });

  it("caches a picture under its id and fetches it again only after 20 minutes", async () => {
    const { berkas, folder, terbuka } = fsPalsu(palsu);
    const f = unduhan(() => new Response(PNG, { headers: { "Content-Type": "image/png" } }));
    const media = { sumber: "g-17", deskripsi: "kopi.png" };
    const alamatBerkas = `asset://localhost/${encodeURIComponent(`${DATA_LOKAL}/gambar/p1`)}`;

    const r = render(() => <GambarMedia ni="p1" media={media} class="h-32 w-full" />);
    // The spinner stands in the picture's box, so the cards around it do not move when it comes.
    expect(document.querySelector('[data-memuat="lingkaran"]')?.parentElement?.className).toBe("h-32 w-full");
    await tunggu(() => expect(screen.getByRole("img")).toBeTruthy());
    expect(latar(screen.getByRole("img"))).toBe(`url("${alamatBerkas}?w=${Date.now()}")`);
    r.unmount();
    expect(f.mock.calls.map((c) => c[0])).toEqual(["https://127.0.0.1:8444?s=g-17"]);
    expect(folder.has("gambar")).toBe(true);
    expect(palsu.argumen("plugin:fs|mkdir")).toEqual([{ path: "gambar", options: { baseDir: "APPLOCALDATA", recursive: true } }]);
    expect(berkas.get("gambar/p1")!.bytes).toEqual([...PNG]);
    expect(terbuka.size).toBe(0);

    vi.setSystemTime(Date.now() + 20 * MENIT);
    expect(await tampil("p1", media)).toBe(`url("${alamatBerkas}?w=${Date.now()}")`);
    expect(f).toHaveBeenCalledTimes(1);

    vi.setSystemTime(Date.now() + 1 * MENIT);
    await tampil("p1", media);
    expect(f).toHaveBeenCalledTimes(2);
    expect(palsu.argumen("plugin:fs|create")).toHaveLength(2);
    expect(berkas.get("gambar/p1")!.mtime).toBe(Date.now());
    expect(palsu.argumen("plugin:fs|mkdir")).toHaveLength(1);
  });

  it("caches the placeholder for a record with an id but no picture", async () => {
    const { berkas } = fsPalsu(palsu);
    const f = unduhan(() => new Response(PNG));
    await tampil("p2", null);
    expect(f.mock.calls[0]![0]).toBe("/tidak-ada-gambar.png");
    expect(berkas.has("gambar/p2")).toBe(true);
  });

  it.each([
    ["a failed status", () => new Response(PNG, { status: 404 })],
    ["a body that is not a picture", () => new Response("<html>error</html>", { headers: { "Content-Type": "image/png" } })],
    ["an empty body", () => new Response(new Uint8Array(0))],
    ["a request that fails", () => Promise.reject(new TypeError("network"))],
  ])("shows the placeholder and stores nothing after %s", async (_, jawab) => {
    const { berkas } = fsPalsu(palsu);
    unduhan(jawab);
    expect(await tampil("p3", { sumber: "x", deskripsi: "" })).toBe(`url("/tidak-ada-gambar.png?w=${Date.now()}")`);
    expect(berkas.size).toBe(0);
  });

  it("keeps showing a stale copy when the new fetch fails", async () => {
    const { berkas } = fsPalsu(palsu);
    unduhan(() => new Response(PNG));
    await tampil("p4", { sumber: "x", deskripsi: "" });
    vi.setSystemTime(Date.now() + 30 * MENIT);
    unduhan(() => new Response("", { status: 502 }));
    expect(await tampil("p4", { sumber: "x", deskripsi: "" })).toContain(encodeURIComponent("gambar/p4"));
    expect(berkas.get("gambar/p4")!.bytes).toEqual([...PNG]);
  });

  it("shows the placeholder and leaves no half file when the file cannot be written", async () => {
    const { berkas, terbuka } = fsPalsu(palsu, { tulisGagal: true });
    unduhan(() => new Response(PNG));
    expect(await tampil("p5", { sumber: "x", deskripsi: "" })).toBe(`url("/tidak-ada-gambar.png?w=${Date.now()}")`);
    expect(berkas.has("gambar/p5")).toBe(false);
    expect(terbuka.size).toBe(0);
  });

  it("shows the placeholder instead of spinning when the folder cannot be read", async () => {
    palsu.tangani("plugin:fs|exists", () => {
      throw new Error("forbidden path");
    });
    unduhan(() => new Response(PNG));
    expect(await tampil("p6", { sumber: "x", deskripsi: "" })).toBe(`url("/tidak-ada-gambar.png?w=${Date.now()}")`);
  });

  it("two showings of one record at once fetch and write once", async () => {
    fsPalsu(palsu);
    const f = unduhan(() => new Response(PNG));
    render(() => (
      <>
        <GambarMedia ni="p7" media={{ sumber: "x", deskripsi: "" }} />
        <GambarMedia ni="p7" media={{ sumber: "x", deskripsi: "" }} />
      </>
    ));
    await tunggu(() => expect(screen.getAllByRole("img")).toHaveLength(2));
    expect(f).toHaveBeenCalledTimes(1);
    expect(palsu.argumen("plugin:fs|create")).toHaveLength(1);
  });
});

describe("KartuGambar", () => {
  afterEach(() => pasangJembatan(undefined));
  it("shows the picture over the caption and calls fungsi on a tap", () => {
    pasangJembatanPalsu();
    const fungsi = vi.fn();
    render(() => <KartuGambar ni="a/b" gambar={{ sumber: "s1", deskripsi: "" }} teks="Kopi Susu" fungsi={fungsi} />);
    const kartu = screen.getByRole("button");
    expect(kartu.className).toBe("kartu-aktif");
    expect(latar(kartu.querySelector("[role=img]")!)).toMatch(/^url\("https:\/\/127\.0\.0\.1:8444\?s=s1&w=\d+"\)$/);
    expect(screen.getByText("Kopi Susu").tagName).toBe("P");
    fireEvent.click(kartu);
    expect(fungsi).toHaveBeenCalledTimes(1);
  });
});

describe("picture helpers", () => {
  it("freshness ends 1,200,000 ms after the modification time", () => {
    expect(masihSegar(1000, 1000 + 1_200_000)).toBe(true);
    expect(masihSegar(1000, 1000 + 1_200_001)).toBe(false);
    expect(masihSegar(null, 0)).toBe(false);
  });

  it("adds the showing time with ? or &", () => {
    expect(alamatTayang("/a.png", 5)).toBe("/a.png?w=5");
    expect(alamatTayang("https://g?s=1", 5)).toBe("https://g?s=1&w=5");
  });

  it("plain file names only", () => {
    expect(namaBerkasGambar("p-17_a.b")).toBe("p-17_a.b");
    expect(namaBerkasGambar(42)).toBe("42");
    for (const ni of ["a/b", "a\\b", "c:", "...", "a\u0000b", undefined, null, {}, "x".repeat(201)]) {
      expect(namaBerkasGambar(ni)).toBeNull();
    }
  });

  it("recognises picture bytes", () => {
    expect(bytesGambar(PNG)).toBe(true);
    expect(bytesGambar(new Uint8Array([0xff, 0xd8, 0xff, 0xe0]))).toBe(true);
    expect(bytesGambar(new TextEncoder().encode("<!doctype html>"))).toBe(false);
  });
});
