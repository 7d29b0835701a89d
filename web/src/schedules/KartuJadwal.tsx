// The card of one schedule in the calendar's side panel: its name and start date, its times and
// its end date ("∞" without one). A tap opens the editor.
import type { JSX } from "solid-js";
import type { JadwalTerbaca } from "./rekamanJadwal";
import { tampilanJadwal } from "./kalender";

export function KartuJadwal(props: { jadwal: JadwalTerbaca; buka: () => void }): JSX.Element {
  const t = () => tampilanJadwal(props.jadwal);
  return (
    <button type="button" class="tombol-terang-biru grid grid-cols-2 gap-x-2 text-left text-sm" onClick={() => props.buka()}>
      <span class="font-bold">{t().nama}</span>
      <span class="text-right">{t().tanggalMulai}</span>
      <span>{`${t().jamMulai} - ${t().jamSelesai}`}</span>
      <span class="text-right">{t().tanggalSelesai}</span>
    </button>
  );
}
