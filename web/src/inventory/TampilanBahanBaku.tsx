// Placeholder: the main screen's view for the position "Persediaan|Bahan Baku".
import type { JSX } from "solid-js";

export function TampilanBahanBaku(_props: { "ni-tempat-usaha": string }): JSX.Element {
  return null;
}
