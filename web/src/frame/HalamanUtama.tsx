// Placeholder: the route /utama exists and shows nothing until this page is built.
import type { JSX } from "solid-js";

export function HalamanUtama(): JSX.Element {
  return null;
}
