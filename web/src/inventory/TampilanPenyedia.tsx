// Placeholder: the main screen's view for the position "Persediaan|Penyedia".
import type { JSX } from "solid-js";

export function TampilanPenyedia(_props: { "ni-tempat-usaha": string }): JSX.Element {
  return null;
}
