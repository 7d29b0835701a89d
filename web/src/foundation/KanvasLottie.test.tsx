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
import { TampilanKosong } from "./TampilanKosong";

describe("KanvasLottie", () => {
  beforeEach(() => {
    pemain.dibuat.length = 0;
    vi.useFakeTimers();
  });
  afterEach(() => vi.useRealTimers());

  it("plays the file on its canvas with the embedded renderer and is destroyed with it", async () => {
    const [ada, aturAda] = createSignal(true);
    render(() => (
      <Show when={ada()}>
        <KanvasLottie sumber="/panduan/Business.lottie" class="h-40" />
      </Show>
    ));
    const kanvas = document.querySelector("canvas")!;
    expect(kanvas.classList.contains("h-40")).toBe(true);
    await vi.waitFor(() => expect(pemain.dibuat).toHaveLength(1));
    expect(pemain.wasm).toHaveLength(1);
    expect(new URL(pemain.wasm[0]!).pathname).toMatch(/dotlottie-player\.wasm$/);
    expect(new URL(pemain.wasm[0]!).origin).toBe(window.location.origin);
    const p = pemain.dibuat[0]!;
    expect(p.opsi).toMatchObject({ canvas: kanvas, src: "/panduan/Business.lottie", autoplay: true, loop: true });
    p.pendengar.get("load")!();
    expect(kanvas.dataset.lottie).toBe("main");
    aturAda(false);
    expect(p.destroy).toHaveBeenCalledTimes(1);
  });

  it.each([
    ["a load error", (p: (typeof pemain.dibuat)[number]) => p.pendengar.get("loadError")!({})],
    ["silence (a bad manifest)", () => vi.advanceTimersByTime(BATAS_MUAT_LOTTIE)],
  ])("gives up after %s and leaves no player behind", async (_, gagal) => {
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
});

describe("TampilanKosong", () => {
  it("plays Discover, shows its texts and calls fungsi on a tap anywhere", async () => {
    const fungsi = vi.fn();
    render(() => <TampilanKosong judul="Belum ada produk" deskripsi="Tambah produk pertama" fungsi={fungsi} />);
    await vi.waitFor(() => expect(pemain.dibuat.at(-1)?.opsi.src).toBe("/panduan/Discover.lottie"));
    expect(pemain.dibuat.at(-1)!.opsi.src).toBe("/panduan/Discover.lottie");
    expect(screen.getByText("Kamu bisa sentuh halaman ini untuk melanjutkan")).toBeTruthy();
    fireEvent.click(screen.getByText("Tambah produk pertama"));
    expect(fungsi).toHaveBeenCalledTimes(1);
  });
});
