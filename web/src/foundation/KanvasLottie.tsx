// A canvas that plays a dotLottie animation in an endless loop, with the page's own renderer.
import { onCleanup, onMount } from "solid-js";
import { DotLottie } from "@lottiefiles/dotlottie-web";
import alamatPemutar from "@lottiefiles/dotlottie-web/dotlottie-player.wasm?url";

/** A file that never reports `load` or `loadError` (a bad manifest) is given up after this. */
export const BATAS_MUAT_LOTTIE = 10_000;

let pemutarDiatur = false;

/** Points the player at the embedded renderer, once, before the first animation. */
export function aturPemutarLottie(): void {
  if (pemutarDiatur) return;
  DotLottie.setWasmUrl(new URL(alamatPemutar, window.location.href).href);
  pemutarDiatur = true;
}

export function KanvasLottie(props: { sumber: string; class?: string }) {
  let kanvas!: HTMLCanvasElement;
  onMount(() => {
    let pemain: DotLottie | undefined;
    let selesai = false;
    let batas: ReturnType<typeof setTimeout> | undefined;
    // A file that fails leaves an empty canvas and no player behind.
    const gagal = () => {
      if (selesai) return;
      selesai = true;
      clearTimeout(batas);
      kanvas.dataset.lottie = "gagal";
      const p = pemain;
      pemain = undefined;
      try {
        p?.destroy();
      } catch {
        // nothing more to release
      }
    };
    try {
      aturPemutarLottie();
      pemain = new DotLottie({ canvas: kanvas, src: props.sumber, autoplay: true, loop: true });
      pemain.addEventListener("load", () => {
        if (selesai) return;
        selesai = true;
        clearTimeout(batas);
        kanvas.dataset.lottie = "main";
        pemain?.play();
      });
      pemain.addEventListener("loadError", gagal);
      batas = setTimeout(gagal, BATAS_MUAT_LOTTIE);
    } catch {
      gagal();
    }
    onCleanup(() => {
      selesai = true;
      clearTimeout(batas);
      try {
        pemain?.destroy();
      } catch {
        // already gone
      }
      pemain = undefined;
    });
  });
  return <canvas ref={kanvas} class={props.class} />;
}
