// Placeholder: the cash-count dialog of session start and end.
import type { JSX } from "solid-js";

export interface PropsJendelaUangTunai {
  fungsi: (jumlah: number) => void;
  "atur-ulang": () => void;
}

export function JendelaUangTunai(_props: PropsJendelaUangTunai): JSX.Element {
  return null;
}
