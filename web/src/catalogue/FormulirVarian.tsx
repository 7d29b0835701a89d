// The variant group form at /manajemen/varian/edit: a new group, or the one named by `?ni`.
import type { JSX } from "solid-js";
import { FormulirKelompok } from "./FormulirKelompok";
import { KolomSubVarian } from "./KolomSub";
import { SISI_VARIAN } from "./sisiKelompok";

export function FormulirVarian(): JSX.Element {
  return <FormulirKelompok sisi={SISI_VARIAN} kolom={KolomSubVarian} />;
}
