// Placeholder: the route /manajemen/varian/edit exists and shows nothing until this page is built.
import type { JSX } from "solid-js";

export function FormulirVarian(): JSX.Element {
  return null;
}
