// The schedules that the employee session page offers: those of the place active now.
import type { EntriPilihan } from "../foundation/fields/KolomIsian";
import type { Sumber } from "../server/balasan";
import { jadwalAktif, labelJadwal } from "../schedules/jadwalAktif";
import type { JadwalTerbaca } from "../schedules/rekamanJadwal";

/** The schedule choices: every schedule active at T, in list order, labelled with its times. */
export function pilihanJadwalAktif(jadwal: Sumber<JadwalTerbaca[]>, t: number): Sumber<EntriPilihan[]> {
  if (jadwal === undefined || jadwal === null || typeof jadwal === "string") return jadwal;
  return jadwal.filter((j) => jadwalAktif(j, t)).map((j) => ({ nilai: j.ni, nama: labelJadwal(j) }));
}
