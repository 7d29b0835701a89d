import { fireEvent, render, screen } from "@solidjs/testing-library";
import { createSignal, Show } from "solid-js";

type Pendengar = (e?: unknown) => void;
const pemain = vi.hoisted(() => ({
  dibuat: [] as { opsi: Record<string, unknown>; pendengar: Map<string, Pendengar>; destroy: ReturnType<typeof vi.fn>; play: ReturnType<typeof vi.fn> }[],
  wasm: [] as string[],
}));

vi.mock("@lottiefiles/dotlottie-web", () => {
  class DotLottie {
    pendengar = new Map<string, Pendengar>();
    destroy = vi.fn();
    play = vi.fn();
    constructor(opsi: Record<string, unknown>) {
      pemain.dibuat.push({ opsi, pendengar: this.pendengar, destroy: this.destroy, play: this.play });
    }
    addEventListener(nama: string, f: Pendengar) {
      this.pendengar.set(nama, f);
    }
    static setWasmUrl(url: string) {
      pemain.wasm.push(url);
    }
  }
  return { DotLottie };
});

import { BATAS_MUAT_LOTTIE, KanvasLottie } from "./KanvasLottie";
import { TampilanKosong } from "../kit/TampilanKosong";

const ARSIP = new Uint8Array([0x50, 0x4b, 3, 4]).buffer; // a dotLottie file is a zip archive

/** Answers every fetch of an animation with the archive, after `ms` when given. */
function pasangFetch(ms = 0, status = 200) {
  const ambil = vi.fn(
    (_url: string) =>
      new Promise<Response>((selesai) => setTimeout(() => selesai(new Response(ARSIP, { status })), ms)),
  );
  vi.stubGlobal("fetch", ambil);
  return ambil;
}

describe("KanvasLottie", () => {
  beforeEach(() => {
    pemain.dibuat.length = 0;
    vi.useFakeTimers();
  });
  afterEach(() => {
    vi.useRealTimers();
    vi.unstubAllGlobals();
  });

  it("plays the file on its canvas with the embedded renderer and is destroyed with it", async () => {
    const ambil = pasangFetch();
    const [ada, aturAda] = createSignal(true);
    render(() => (
      <Show when={ada()}>
        <KanvasLottie sumber="/panduan/Business.lottie" class="h-40" />
      </Show>
    ));
    const kanvas = document.querySelector("canvas")!;
    expect(kanvas.classList.contains("h-40")).toBe(true);
    await vi.waitFor(() => expect(pemain.dibuat).toHaveLength(1));
    expect(ambil.mock.calls.map((c) => c[0])).toEqual(["/panduan/Business.lottie"]);
    expect(pemain.wasm).toHaveLength(1);
    expect(new URL(pemain.wasm[0]!).pathname).toMatch(/dotlottie-player\.wasm$/);
    expect(new URL(pemain.wasm[0]!).origin).toBe(window.location.origin);
    const p = pemain.dibuat[0]!;
    expect(p.opsi).toMatchObject({ canvas: kanvas, autoplay: true, loop: true });
    expect(new Uint8Array(p.opsi.data as ArrayBuffer)).toEqual(new Uint8Array(ARSIP));
    p.pendengar.get("ready")!();
    p.pendengar.get("load")!();
    expect(kanvas.dataset.lottie).toBe("main");
    expect(p.play).toHaveBeenCalled();
    aturAda(false);
    expect(p.destroy).toHaveBeenCalledTimes(1);
  });

  it.each([
    ["a load error", (p: (typeof pemain.dibuat)[number]) => p.pendengar.get("loadError")!({})],
    ["silence with the renderer ready (a bad manifest)", (p: (typeof pemain.dibuat)[number]) => {
      p.pendengar.get("ready")!();
      vi.advanceTimersByTime(BATAS_MUAT_LOTTIE);
    }],
  ])("gives up after %s and leaves no player behind", async (_, gagal) => {
    pasangFetch();
    const r = render(() => <KanvasLottie sumber="/panduan/rusak.lottie" />);
    await vi.waitFor(() => expect(pemain.dibuat).toHaveLength(1));
    const p = pemain.dibuat[0]!;
    gagal(p);
    expect(document.querySelector("canvas")!.dataset.lottie).toBe("gagal");
    expect(p.destroy).toHaveBeenCalledTimes(1);
    p.pendengar.get("load")?.();
    expect(document.querySelector("canvas")!.dataset.lottie).toBe("gagal");
    r.unmount();
    expect(p.destroy).toHaveBeenCalledTimes(1);
  });

  it("a file that cannot be fetched makes no player", async () => {
    pasangFetch(0, 404);
    render(() => <KanvasLottie sumber="/panduan/hilang.lottie" />);
    await vi.waitFor(() => expect(document.querySelector("canvas")!.dataset.lottie).toBe("gagal"));
    expect(pemain.dibuat).toHaveLength(0);
  });

  it.each([
    ["a file that takes 15 s to arrive", 15_000, 0],
    ["a renderer that takes 15 s to start", 0, 15_000],
  ])("%s still plays", async (_, lamaBerkas, lamaPemutar) => {
    pasangFetch(lamaBerkas);
    render(() => <KanvasLottie sumber="/panduan/Business.lottie" />);
    await vi.advanceTimersByTimeAsync(lamaBerkas);
    await vi.waitFor(() => expect(pemain.dibuat).toHaveLength(1));
    const p = pemain.dibuat[0]!;
    await vi.advanceTimersByTimeAsync(lamaPemutar);
    p.pendengar.get("ready")!();
    await vi.advanceTimersByTimeAsync(BATAS_MUAT_LOTTIE - 1);
    p.pendengar.get("load")!();
    expect(document.querySelector("canvas")!.dataset.lottie).toBe("main");
    expect(p.destroy).not.toHaveBeenCalled();
  });
});

describe("TampilanKosong", () => {
  afterEach(() => vi.unstubAllGlobals());

  it("plays Discover, shows its texts and calls fungsi on a tap anywhere", async () => {
    const fungsi = vi.fn();
    const ambil = pasangFetch();
    render(() => <TampilanKosong judul="Belum ada produk" deskripsi="Tambah produk pertama" fungsi={fungsi} />);
    await vi.waitFor(() => expect(ambil).toHaveBeenCalled());
    expect(ambil.mock.calls.map((c) => c[0])).toEqual(["/panduan/Discover.lottie"]);
    expect(screen.getByText("Kamu bisa sentuh halaman ini untuk melanjutkan")).toBeTruthy();
    fireEvent.click(screen.getByText("Tambah produk pertama"));
    expect(fungsi).toHaveBeenCalledTimes(1);
  });
});
