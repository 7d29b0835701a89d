// The business place record: as the form sends it, as the list and the single read give it,
// and the region list of the address cascade.
import { BacaGambar, type Gambar } from "../foundation/Gambar";
import type { EntriPilihan } from "../foundation/KolomIsian";
import { Bidang, TeksAtauKosong, TeksNi, bacaDaftar, objek } from "../server/balasan";

/** The root region: its children are the provinces. */
export const NI_WILAYAH_AKAR = "0198c77e-d7eb-77fe-9da9-b437dc3dfd72";

/** A business place as the form sends it. */
export interface TempatUsaha {
  ni: string;
  "ni-akun": string;
  "ni-wilayah": string;
  nama: string;
  deskripsi: string;
  "alamat-surel": string;
  "nomor-telepon": string;
  "detail-alamat": string;
  gambar: Gambar;
  tipe: string;
}

export type IsianTempatUsaha = Omit<TempatUsaha, "ni" | "ni-akun">;

/** The form's state: the place's fields and the higher region levels of its village. */
export interface FormTempatUsaha extends IsianTempatUsaha {
  provinsi: string;
  "kabupaten-atau-kota": string;
  kecamatan: string;
}

export interface EntriTempatUsaha {
  ni: string;
  nama: string;
  gambar: Gambar;
}

export const FORM_TEMPAT_USAHA_BARU: FormTempatUsaha = {
  "ni-wilayah": "",
  nama: "",
  deskripsi: "",
  "alamat-surel": "",
  "nomor-telepon": "",
  "detail-alamat": "",
  gambar: null,
  tipe: "",
  provinsi: "",
  "kabupaten-atau-kota": "",
  kecamatan: "",
};

export function buatTempatUsaha(ni: string, niAkun: string, isi: IsianTempatUsaha): TempatUsaha {
  return {
    ni,
    "ni-akun": niAkun,
    "ni-wilayah": isi["ni-wilayah"],
    nama: isi.nama,
    deskripsi: isi.deskripsi,
    "alamat-surel": isi["alamat-surel"],
    "nomor-telepon": isi["nomor-telepon"],
    "detail-alamat": isi["detail-alamat"],
    gambar: isi.gambar,
    tipe: isi.tipe === "" ? "None" : isi.tipe,
  };
}

/** The place list: entries without an id are left out. */
export const bacaDaftarTempatUsaha = bacaDaftar<EntriTempatUsaha>((e) => {
  const ni = TeksNi(Bidang(e, "ni"));
  if (ni === "") return undefined;
  return { ni, nama: TeksAtauKosong(Bidang(e, "nama")), gambar: BacaGambar(Bidang(e, "gambar")) };
});

/** The regions under one parent, as select choices. */
export const bacaDaftarWilayah = bacaDaftar<EntriPilihan>((e) => {
  const ni = TeksNi(Bidang(e, "ni"));
  return ni === "" ? undefined : { nilai: ni, nama: TeksAtauKosong(Bidang(e, "nama")) };
});

/** The single read's place (the reply's first element): text fields that are null or missing are empty. */
export function bacaTempatUsaha(t: unknown): FormTempatUsaha | undefined {
  if (!objek(t)) return undefined;
  const teks = (nama: string) => TeksAtauKosong(t[nama]);
  return {
    "ni-wilayah": teks("ni-wilayah"),
    nama: teks("nama"),
    deskripsi: teks("deskripsi"),
    "alamat-surel": teks("alamat-surel"),
    "nomor-telepon": teks("nomor-telepon"),
    "detail-alamat": teks("detail-alamat"),
    gambar: BacaGambar(t.gambar),
    tipe: teks("tipe"),
    provinsi: teks("ni-provinsi"),
    "kabupaten-atau-kota": teks("ni-kabupaten-atau-kota"),
    kecamatan: teks("ni-kecamatan"),
  };
}
