// The main screen's view at "Produk|Kategori": the place's categories.
import type { JSX } from "solid-js";
import { DaftarKelompok } from "./DaftarKelompok";
import { SISI_KATEGORI } from "./sisiKelompok";

export function TampilanKategori(props: { "ni-tempat-usaha": string }): JSX.Element {
  return <DaftarKelompok sisi={SISI_KATEGORI} ni-tempat-usaha={props["ni-tempat-usaha"]} />;
}
