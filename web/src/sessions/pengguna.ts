// What the employee session page reads: the place's profile, its employees and its schedules.
import type { EntriPilihan } from "../foundation/KolomIsian";
import { PanggilApi } from "../server/panggilApi";
import { Bidang, DaftarBalasan, ElemenPertama, TeksAtauKosong, TeksNi } from "./balasan";
import { JadwalAktif, LabelJadwal, type JadwalAktifData } from "./jadwal";

export const ALAMAT_PROFIL_TEMPAT_USAHA = "/modul/marvoki/unduh-nama-dan-deskripsi-tempat-usaha";
export const ALAMAT_UNDUH_PEGAWAI = "/marvoki/manajemen/unduh-pegawai";
export const ALAMAT_UNDUH_JADWAL = "/marvoki/manajemen/unduh-jadwal";

export interface ProfilTempatUsaha {
  nama: string;
  deskripsi: string;
}

export interface PegawaiSesi {
  ni: string;
  "nama-pengguna": string;
}

export type JadwalSesi = JadwalAktifData & { ni: string };



export function UnduhProfilTempatUsaha(niTempatUsaha: string, niAkun: string): Promise<unknown> {
  return PanggilApi({ alamat: ALAMAT_PROFIL_TEMPAT_USAHA, muatan: { ni: niTempatUsaha, "ni-akun": niAkun } });
}

export function UnduhDaftarPegawai(niTempatUsaha: string): Promise<unknown> {
  return PanggilApi({ alamat: ALAMAT_UNDUH_PEGAWAI, muatan: niTempatUsaha });
}

export function UnduhDaftarJadwal(niTempatUsaha: string): Promise<unknown> {
  return PanggilApi({ alamat: ALAMAT_UNDUH_JADWAL, muatan: niTempatUsaha });
}

/** The profile: a list's first element; a list without one counts as nothing. */
export function BacaProfilTempatUsaha(balasan: unknown): ProfilTempatUsaha | string | null {
  if (balasan === null || typeof balasan === "string") return balasan;
  const p = ElemenPertama(balasan);
  if (typeof p !== "object" || p === null) return null;
  return { nama: TeksAtauKosong(Bidang(p, "nama")), deskripsi: TeksAtauKosong(Bidang(p, "deskripsi")) };
}

export function BacaDaftarPegawai(balasan: unknown): PegawaiSesi[] | string | null {
  return DaftarBalasan(balasan, (e) => {
    const ni = TeksNi(Bidang(e, "ni"));
    return ni === "" ? undefined : { ni, "nama-pengguna": TeksAtauKosong(Bidang(e, "nama-pengguna")) };
  });
}

export function BacaDaftarJadwal(balasan: unknown): JadwalSesi[] | string | null {
  return DaftarBalasan(balasan, (e) => {
    const ni = TeksNi(Bidang(e, "ni"));
    if (ni === "" || typeof e !== "object" || e === null) return undefined;
    return { ...(e as JadwalAktifData), ni };
  });
}

/** The schedule choices: every schedule active at T, in list order, labelled with its times. */
export function PilihanJadwalAktif(
  jadwal: JadwalSesi[] | string | null,
  t: number,
): EntriPilihan[] | string | null {
  if (jadwal === null || typeof jadwal === "string") return jadwal;
  return jadwal.filter((j) => JadwalAktif(j, t)).map((j) => ({ nilai: j.ni, nama: LabelJadwal(j) }));
}
