// Placeholder: the cashier view of the main screen, shown for the position "Kasir".
import type { JSX } from "solid-js";

export function TampilanKasir(_props: { "ni-tempat-usaha": string }): JSX.Element {
  return null;
}
