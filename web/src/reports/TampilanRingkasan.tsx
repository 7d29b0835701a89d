// Placeholder: the main screen's view for the position "Transaksi|Ringkasan".
import type { JSX } from "solid-js";

export function TampilanRingkasan(_props: { "ni-tempat-usaha": string; "nama-pengguna": string }): JSX.Element {
  return null;
}
