// Placeholder: the route /manajemen/pegawai/edit exists and shows nothing until this page is built.
import type { JSX } from "solid-js";

export function FormulirPegawai(): JSX.Element {
  return null;
}
