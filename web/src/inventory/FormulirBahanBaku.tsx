// Placeholder: the route /manajemen/bahan-baku/edit exists and shows nothing until this page is built.
import type { JSX } from "solid-js";

export function FormulirBahanBaku(): JSX.Element {
  return null;
}
