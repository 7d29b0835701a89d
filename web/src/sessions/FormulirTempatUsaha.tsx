// Placeholder: the route /manajemen/tempat-usaha/edit exists and shows nothing until this page is built.
import type { JSX } from "solid-js";

export function FormulirTempatUsaha(): JSX.Element {
  return null;
}
