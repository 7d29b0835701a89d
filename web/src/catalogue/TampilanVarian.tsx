// Placeholder: the main screen's view for the position "Produk|Varian".
import type { JSX } from "solid-js";

export function TampilanVarian(_props: { "ni-tempat-usaha": string }): JSX.Element {
  return null;
}
