// Placeholder: the route /manajemen/produk/edit exists and shows nothing until this page is built.
import type { JSX } from "solid-js";

export function FormulirProduk(): JSX.Element {
  return null;
}
