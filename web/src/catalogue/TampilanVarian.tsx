// The main screen's view at "Produk|Varian": the place's variant groups.
import type { JSX } from "solid-js";
import { DaftarKelompok } from "./DaftarKelompok";
import { SISI_VARIAN } from "./sisiKelompok";

export function TampilanVarian(props: { "ni-tempat-usaha": string }): JSX.Element {
  return <DaftarKelompok sisi={SISI_VARIAN} ni-tempat-usaha={props["ni-tempat-usaha"]} />;
}
