// What the employee session page reads besides the place's profile and its employees: the
// place's schedules, and the ones among them active now.
import type { EntriPilihan } from "../foundation/fields/KolomIsian";
import { ambilBidang, teksNi, bacaDaftar, objek, type Sumber } from "../server/balasan";
import { jadwalAktif, labelJadwal, type JadwalAktifData } from "../schedules/jadwalAktif";

export type JadwalSesi = JadwalAktifData & { ni: string };

/** The schedule list: entries without an id are left out. */
export const bacaDaftarJadwal = bacaDaftar<JadwalSesi>((e) => {
  const ni = teksNi(ambilBidang(e, "ni"));
  if (ni === "" || !objek(e)) return undefined;
  return { ...(e as unknown as JadwalAktifData), ni };
});

/** The schedule choices: every schedule active at T, in list order, labelled with its times. */
export function pilihanJadwalAktif(jadwal: Sumber<JadwalSesi[]>, t: number): Sumber<EntriPilihan[]> {
  if (jadwal === undefined || jadwal === null || typeof jadwal === "string") return jadwal;
  return jadwal.filter((j) => jadwalAktif(j, t)).map((j) => ({ nilai: j.ni, nama: labelJadwal(j) }));
}
