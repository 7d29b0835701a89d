// Placeholder: the route /masuk exists and shows nothing until this page is built.
import type { JSX } from "solid-js";

export function HalamanMasuk(): JSX.Element {
  return null;
}
