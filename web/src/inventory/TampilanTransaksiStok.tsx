// Placeholder: the main screen's view for the position "Persediaan|Transaksi Stok".
import type { JSX } from "solid-js";

export function TampilanTransaksiStok(_props: { "ni-tempat-usaha": string }): JSX.Element {
  return null;
}
