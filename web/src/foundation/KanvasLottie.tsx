// A canvas that plays a dotLottie animation in an endless loop, with the page's own renderer.
// The player's script is loaded the first time an animation shows, so pages without one (the
// start page) do not carry it.
import { onCleanup, onMount } from "solid-js";
import type { DotLottie } from "@lottiefiles/dotlottie-web";

type ModulLottie = typeof import("./pemutarLottie");
let modulLottie: Promise<ModulLottie> | undefined;
const muatLottie = () => (modulLottie ??= import("./pemutarLottie"));

/** A file that never reports `load` or `loadError` (a bad manifest) is given up after this. */
export const BATAS_MUAT_LOTTIE = 10_000;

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
    const mulai = (modul: ModulLottie) => {
      if (selesai) return;
      try {
        const Pemutar = modul.PemutarLottie();
        pemain = new Pemutar({ canvas: kanvas, src: props.sumber, autoplay: true, loop: true });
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
    };
    muatLottie().then(mulai, gagal);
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
