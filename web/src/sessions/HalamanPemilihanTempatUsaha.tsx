// Placeholder: the route /pemilihan-tempat-usaha exists and shows nothing until this page is built.
import type { JSX } from "solid-js";

export function HalamanPemilihanTempatUsaha(): JSX.Element {
  return null;
}
