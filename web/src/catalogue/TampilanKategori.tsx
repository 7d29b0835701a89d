// Placeholder: the main screen's view for the position "Produk|Kategori".
import type { JSX } from "solid-js";

export function TampilanKategori(_props: { "ni-tempat-usaha": string }): JSX.Element {
  return null;
}
