// Placeholder: the main screen's view for the position "Pegawai|Jadwal".
import type { JSX } from "solid-js";

export function TampilanJadwal(_props: { "ni-tempat-usaha": string }): JSX.Element {
  return null;
}
