// The animation player, in a file of its own so that it is loaded only when an animation shows.
import { DotLottie } from "@lottiefiles/dotlottie-web";
import alamatPemutar from "@lottiefiles/dotlottie-web/dotlottie-player.wasm?url";

let pemutarDiatur = false;

/** The player class, pointed at the embedded renderer (once, before the first animation). */
export function pemutarLottie(): typeof DotLottie {
  if (!pemutarDiatur) {
    DotLottie.setWasmUrl(new URL(alamatPemutar, window.location.href).href);
    pemutarDiatur = true;
  }
  return DotLottie;
}
