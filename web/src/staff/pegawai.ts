// The employee record: the entry that the lists give (session start, the employee list and the
// schedule editor's picker read its id and name), the form's values read from a stored employee,
// and the record the form sends.
import { ambilBidang, teksAtauKosong, teksNi, bacaDaftar, bacaRekaman, bidangTeks } from "../server/balasan";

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
  const ni = teksNi(ambilBidang(e, "ni"));
  return ni === "" ? undefined : { ni, "nama-pengguna": teksAtauKosong(ambilBidang(e, "nama-pengguna")) };
});

/** What the employee form holds while it is open. */
export interface IsianPegawai {
  "nama-pengguna": string;
  "alamat-surel": string;
  "nomor-telepon": string;
  pin: string;
  tipe: string;
}

export const PEGAWAI_BARU: IsianPegawai = {
  "nama-pengguna": "",
  "alamat-surel": "",
  "nomor-telepon": "",
  pin: "",
  tipe: "",
};

/** The record as it is sent, in its field order. */
export interface Pegawai extends IsianPegawai {
  ni: string;
  "ni-tempat-usaha": string;
}

/** A stored employee read into the form, by the field rule of `server/balasan.ts`; the PIN is never read back. */
export function bacaPegawai(e: unknown): IsianPegawai | undefined {
  return bacaRekaman(e, {
    "nama-pengguna": bidangTeks,
    "alamat-surel": bidangTeks,
    "nomor-telepon": bidangTeks,
    pin: () => "",
    tipe: bidangTeks,
  });
}

export function buatPegawai(ni: string, niTempatUsaha: string, f: IsianPegawai): Pegawai {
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
