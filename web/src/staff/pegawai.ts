// The employee record as the lists give it: its id and name (session start, the employee list
// and the schedule editor's picker all read these two fields).
import { Bidang, TeksAtauKosong, TeksNi, bacaDaftar } from "../server/balasan";

export interface EntriPegawai {
  ni: string;
  "nama-pengguna": string;
}

/** The employee list: entries without an id are left out. */
export const bacaDaftarPegawai = bacaDaftar<EntriPegawai>((e) => {
  const ni = TeksNi(Bidang(e, "ni"));
  return ni === "" ? undefined : { ni, "nama-pengguna": TeksAtauKosong(Bidang(e, "nama-pengguna")) };
});
