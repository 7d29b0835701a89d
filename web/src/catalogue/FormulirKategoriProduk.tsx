// Placeholder: the route /manajemen/kategori-produk/edit exists and shows nothing until this page is built.
import type { JSX } from "solid-js";

export function FormulirKategoriProduk(): JSX.Element {
  return null;
}
