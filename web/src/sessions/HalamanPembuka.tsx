// Placeholder: the route / exists and shows nothing until this page is built.
import type { JSX } from "solid-js";

export function HalamanPembuka(): JSX.Element {
  return null;
}
