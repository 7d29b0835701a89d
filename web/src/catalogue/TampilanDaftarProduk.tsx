// Placeholder: the main screen's view for the position "Produk|Daftar Produk".
import type { JSX } from "solid-js";

export function TampilanDaftarProduk(_props: { "ni-tempat-usaha": string }): JSX.Element {
  return null;
}
