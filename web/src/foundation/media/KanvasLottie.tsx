// A canvas that plays a dotLottie animation in an endless loop, with the page's own renderer.
// The player's script is loaded the first time an animation shows, so pages without one (the
// start page) do not carry it.
import { onCleanup, onMount } from "solid-js";
import type { DotLottie } from "@lottiefiles/dotlottie-web";

type ModulLottie = typeof import("./pemutarLottie");
let modulLottie: Promise<ModulLottie> | undefined;
const muatLottie = () => (modulLottie ??= import("./pemutarLottie"));

/**
 * A file that the player holds with its renderer ready, yet never reports `load` or `loadError`
 * (a bad manifest), is given up after this. Fetching the file and starting the renderer do not
 * count: a slow animation still plays.
 */
export const BATAS_MUAT_LOTTIE = 10_000;

/** The animation file's bytes (a dotLottie archive), or its text (a Lottie JSON). */
async function ambilBerkas(sumber: string): Promise<ArrayBuffer | string> {
  const jawaban = await fetch(sumber);
  if (!jawaban.ok) throw new Error(`${sumber}: ${jawaban.status}`);
  const isi = await jawaban.arrayBuffer();
  const awal = new Uint8Array(isi, 0, Math.min(2, isi.byteLength));
  return awal[0] === 0x50 && awal[1] === 0x4b ? isi : new TextDecoder().decode(isi);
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
    const mulai = ([modul, data]: [ModulLottie, ArrayBuffer | string]) => {
      if (selesai) return;
      try {
        const Pemutar = modul.pemutarLottie();
        pemain = new Pemutar({ canvas: kanvas, data, autoplay: true, loop: true });
        // The renderer is ready and holds the file: a good file reports `load` at once from here.
        pemain.addEventListener("ready", () => {
          if (!selesai) batas = setTimeout(gagal, BATAS_MUAT_LOTTIE);
        });
        pemain.addEventListener("load", () => {
          if (selesai) return;
          selesai = true;
          clearTimeout(batas);
          kanvas.dataset.lottie = "main";
          pemain?.play();
        });
        pemain.addEventListener("loadError", gagal);
      } catch {
        gagal();
      }
    };
    Promise.all([muatLottie(), ambilBerkas(props.sumber)]).then(mulai, gagal);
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
