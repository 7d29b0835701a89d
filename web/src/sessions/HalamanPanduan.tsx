// Placeholder: the route /panduan exists and shows nothing until this page is built.
import type { JSX } from "solid-js";

export function HalamanPanduan(): JSX.Element {
  return null;
}
