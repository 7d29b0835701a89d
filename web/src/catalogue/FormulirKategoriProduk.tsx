// The category form at /manajemen/kategori-produk/edit: a new category, or the one named by `?ni`.
import type { JSX } from "solid-js";
import { FormulirKelompok } from "./FormulirKelompok";
import { KolomSubKategori } from "./KolomSub";
import { SISI_KATEGORI } from "./sisiKelompok";

export function FormulirKategoriProduk(): JSX.Element {
  return <FormulirKelompok sisi={SISI_KATEGORI} kolom={KolomSubKategori} />;
}
