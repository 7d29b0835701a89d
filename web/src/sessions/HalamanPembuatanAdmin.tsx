// Placeholder: the route /pembuatan-admin exists and shows nothing until this page is built.
import type { JSX } from "solid-js";

export function HalamanPembuatanAdmin(): JSX.Element {
  return null;
}
