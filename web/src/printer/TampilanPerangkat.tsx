// Placeholder: the printer settings view of the main screen ("Pengaturan|Perangkat").
import type { JSX } from "solid-js";

export function TampilanPerangkat(): JSX.Element {
  return null;
}
