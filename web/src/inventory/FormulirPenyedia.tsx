// Placeholder: the route /manajemen/penyedia/edit exists and shows nothing until this page is built.
import type { JSX } from "solid-js";

export function FormulirPenyedia(): JSX.Element {
  return null;
}
