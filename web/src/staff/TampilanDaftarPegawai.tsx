// Placeholder: the main screen's view for the position "Pegawai|Daftar Pegawai".
import type { JSX } from "solid-js";

export function TampilanDaftarPegawai(_props: { "ni-tempat-usaha": string }): JSX.Element {
  return null;
}
