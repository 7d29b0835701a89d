// An icon drawn once and copied for every further use. A lucide icon builds each of its paths
// through a dynamic element every time it is shown, which in a grid of thousands of cards costs
// far more than copying the finished drawing. Only for icons whose look is fixed when drawn.
import { createRoot, type JSX } from "solid-js";

export function ikonTetap(gambar: () => JSX.Element): () => JSX.Element {
  let cetakan: Node | null = null;
  return () => {
    if (!cetakan) {
      const n = createRoot((buang) => {
        const hasil = gambar();
        buang();
        return hasil;
      });
      if (!(n instanceof Node)) throw new Error("ikonTetap: the icon is not one node");
      cetakan = n;
    }
    return cetakan.cloneNode(true) as JSX.Element;
  };
}
