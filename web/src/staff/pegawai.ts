// The employee record: the entry that the lists give (session start, the employee list and the
// schedule editor's picker read its id and name), the form's values read from a stored employee,
// and the record the form sends.
import { Bidang, TeksAtauKosong, TeksNi, bacaDaftar, bacaRekaman, bidangTeks } from "../server/balasan";

/** The route of the employee form (with "?ni=" to edit one). */
export const FORMULIR_PEGAWAI = "/manajemen/pegawai/edit";

/** The empty state of a place without employees; a tap on it opens the form of a new one. */
export const KOSONG_PEGAWAI = {
  judul: "Wah, belum ada pegawai nih!",
  deskripsi:
    "Kamu tidak perlu jalan sendiri. Tambahkan pegawai untuk membantumu mengelola usaha agar semakin berkembang.",
};

export interface EntriPegawai {
  ni: string;
  "nama-pengguna": string;
}

/** The employee list: entries without an id are left out. */
export const bacaDaftarPegawai = bacaDaftar<EntriPegawai>((e) => {
  const ni = TeksNi(Bidang(e, "ni"));
  return ni === "" ? undefined : { ni, "nama-pengguna": TeksAtauKosong(Bidang(e, "nama-pengguna")) };
});

/** What the employee form holds while it is open. */
export interface FormPegawai {
  "nama-pengguna": string;
  "alamat-surel": string;
  "nomor-telepon": string;
  pin: string;
  tipe: string;
}

export const FORM_PEGAWAI_BARU: FormPegawai = {
  "nama-pengguna": "",
  "alamat-surel": "",
  "nomor-telepon": "",
  pin: "",
  tipe: "",
};

/** The record as it is sent, in its field order. */
export interface Pegawai extends FormPegawai {
  ni: string;
  "ni-tempat-usaha": string;
}

/** A stored employee read into the form, by the field rule of `server/balasan.ts`; the PIN is never read back. */
export function bacaPegawai(e: unknown): FormPegawai | undefined {
  return bacaRekaman(e, {
    "nama-pengguna": bidangTeks,
    "alamat-surel": bidangTeks,
    "nomor-telepon": bidangTeks,
    pin: () => "",
    tipe: bidangTeks,
  });
}

export function buatPegawai(ni: string, niTempatUsaha: string, f: FormPegawai): Pegawai {
  return {
    ni,
    "ni-tempat-usaha": niTempatUsaha,
    "nama-pengguna": f["nama-pengguna"],
    "alamat-surel": f["alamat-surel"],
    "nomor-telepon": f["nomor-telepon"],
    pin: f.pin,
    tipe: f.tipe,
  };
}
