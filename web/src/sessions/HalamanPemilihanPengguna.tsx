// Placeholder: the route /pemilihan-pengguna exists and shows nothing until this page is built.
import type { JSX } from "solid-js";

export function HalamanPemilihanPengguna(): JSX.Element {
  return null;
}
