// Placeholder: the route /manajemen/transaksi-stok/edit exists and shows nothing until this page is built.
import type { JSX } from "solid-js";

export function FormulirTransaksiStok(): JSX.Element {
  return null;
}
