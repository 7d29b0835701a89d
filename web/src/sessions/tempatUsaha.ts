// The business place record: as the form sends it, as the list and the single read give it,
// and the region list of the address cascade.
import { bacaEntriBergambar, bidangGambar, type EntriBergambar, type Gambar } from "../foundation/media/Gambar";
import type { EntriPilihan } from "../foundation/fields/KolomIsian";
import { bidangStatus, statusTerkirim } from "../foundation/fields/KolomStatus";
import { ambilBidang, teksAtauKosong, teksNi, bacaDaftar, bacaRekaman, bidangTeks } from "../server/balasan";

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
export interface IsianTempatUsahaDenganWilayah extends IsianTempatUsaha {
  provinsi: string;
  "kabupaten-atau-kota": string;
  kecamatan: string;
}

export type EntriTempatUsaha = EntriBergambar;

export const TEMPAT_USAHA_BARU: IsianTempatUsahaDenganWilayah = {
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
    tipe: statusTerkirim(isi.tipe),
  };
}

/** The place list: entries without an id are left out. */
export const bacaDaftarTempatUsaha = bacaDaftar<EntriTempatUsaha>(bacaEntriBergambar);

/** The regions under one parent, as select choices. */
export const bacaDaftarWilayah = bacaDaftar<EntriPilihan>((e) => {
  const ni = teksNi(ambilBidang(e, "ni"));
  return ni === "" ? undefined : { nilai: ni, nama: teksAtauKosong(ambilBidang(e, "nama")) };
});

/** The single read's place (the reply's first element), by the field rule of `server/balasan.ts`. */
export function bacaTempatUsaha(t: unknown): IsianTempatUsahaDenganWilayah | undefined {
  const r = bacaRekaman(t, {
    "ni-wilayah": bidangTeks,
    nama: bidangTeks,
    deskripsi: bidangTeks,
    "alamat-surel": bidangTeks,
    "nomor-telepon": bidangTeks,
    "detail-alamat": bidangTeks,
    gambar: bidangGambar,
    tipe: bidangStatus,
    "ni-provinsi": bidangTeks,
    "ni-kabupaten-atau-kota": bidangTeks,
    "ni-kecamatan": bidangTeks,
  });
  if (!r) return undefined;
  const { "ni-provinsi": provinsi, "ni-kabupaten-atau-kota": kabupaten, "ni-kecamatan": kecamatan, ...isi } = r;
  return { ...isi, provinsi, "kabupaten-atau-kota": kabupaten, kecamatan };
}
