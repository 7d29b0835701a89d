// The supplier record: as the form sends it, as the single read fills the form, and the list
// entries that the supplier pickers and the list view read.
import { muatDaftarTempatUsaha } from "../foundation/kit/formulirRekaman";
import { Alamat } from "../server/alamat";
import { bacaDaftar, bacaEntriBernama, bacaRekaman, bidangTeks } from "../server/balasan";

/** A supplier's fields after its id and its place, in the order the form sends them. */
export interface IsianPenyedia {
  nama: string;
  deskripsi: string;
  "alamat-surel": string;
  "nomor-telepon": string;
  "detail-alamat": string;
  /** The record status, or "" when none is chosen. */
  tipe: string;
}

export interface Penyedia extends IsianPenyedia {
  ni: string;
  "ni-tempat-usaha": string;
}

/** The texts of the supplier picker of the product and raw-material forms. */
export const PEMILIH_PENYEDIA = { teks: "Penyedia", judul: "Pilih Penyedia", kosong: "Tidak ada penyedia yang tersedia" };

export const PENYEDIA_BARU: IsianPenyedia = {
  nama: "",
  deskripsi: "",
  "alamat-surel": "",
  "nomor-telepon": "",
  "detail-alamat": "",
  tipe: "",
};

export function buatPenyedia(ni: string, niTempatUsaha: string, isi: IsianPenyedia): Penyedia {
  return {
    ni,
    "ni-tempat-usaha": niTempatUsaha,
    nama: isi.nama,
    deskripsi: isi.deskripsi,
    "alamat-surel": isi["alamat-surel"],
    "nomor-telepon": isi["nomor-telepon"],
    "detail-alamat": isi["detail-alamat"],
    tipe: isi.tipe,
  };
}

/** The single read's supplier (the reply's first element), by the field rule of `server/balasan.ts`. */
export function bacaPenyedia(e: unknown): IsianPenyedia | undefined {
  return bacaRekaman(e, {
    nama: bidangTeks,
    deskripsi: bidangTeks,
    "alamat-surel": bidangTeks,
    "nomor-telepon": bidangTeks,
    "detail-alamat": bidangTeks,
    // The supplier form sends its status as it stands: "None" is a status like any other here.
    tipe: bidangTeks,
  });
}

/** The supplier list ("/marvoki/manajemen/unduh-penyedia"): {ni, nama} per supplier. */
export const bacaDaftarPenyedia = bacaDaftar(bacaEntriBernama);

/** The place's suppliers as a form's supplier picker reads them, once when the form opens. */
export const muatDaftarPenyedia = () => muatDaftarTempatUsaha(Alamat.manajemen.penyedia.daftar, bacaDaftarPenyedia);
