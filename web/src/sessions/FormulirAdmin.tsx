// Placeholder: the route /manajemen/admin/edit exists and shows nothing until this page is built.
import type { JSX } from "solid-js";

export function FormulirAdmin(): JSX.Element {
  return null;
}
