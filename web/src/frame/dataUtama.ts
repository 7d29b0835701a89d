// The main screen's two records: the business place's profile and the signed-in user, with
// their readers (every screen that reads these replies reads them here) and their requests.
import { Alamat } from "../server/alamat";
import { teksAtauKosong, bacaSatu, objek } from "../server/balasan";

export interface ProfilTempatUsaha {
  nama: string;
  deskripsi: string;
}

export interface Pengguna {
  tipe: string;
  "nama-pengguna": string;
}

/** The profile: the first element, which must carry its `nama` as a text. */
export const bacaProfilTempatUsaha = bacaSatu<ProfilTempatUsaha>((o) =>
  objek(o) && typeof o.nama === "string" ? { nama: o.nama, deskripsi: teksAtauKosong(o.deskripsi) } : undefined,
);

/** The signed-in user: the first element, which must carry its `tipe` as a text. */
export const bacaPengguna = bacaSatu<Pengguna>((o) =>
  objek(o) && typeof o.tipe === "string" ? { tipe: o.tipe, "nama-pengguna": teksAtauKosong(o["nama-pengguna"]) } : undefined,
);

/** The profile's request: the place id and the account id. */
export function permintaanProfil(niTempatUsaha: string, niAkun: string) {
  return { alamat: Alamat.modul.profilTempatUsaha, muatan: { ni: niTempatUsaha, "ni-akun": niAkun } };
}

/** The user's request: the session's user id and type. */
export function permintaanPengguna(niPengguna: string, tipe: string) {
  return { alamat: Alamat.utama.pengguna, muatan: { ni: niPengguna, tipe } };
}
