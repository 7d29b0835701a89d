// The business place record, its server paths and the region and status lists.
import type { Gambar } from "../foundation/Gambar";
import type { EntriPilihan } from "../foundation/KolomIsian";
import { PanggilApi } from "../server/panggilApi";
import { Bidang, DaftarBalasan, ElemenPertama, TeksAtauKosong, TeksNi } from "./balasan";

export const ALAMAT_UNDUH_TEMPAT_USAHA = "/marvoki/manajemen/unduh-tempat-usaha";
export const ALAMAT_BUAT_TEMPLAT = "/modul/marvoki/buat-templat-tempat-usaha";
export const ALAMAT_UNDUH_SATU_TEMPAT_USAHA = "/marvoki/manajemen/unduh-satu-tempat-usaha";
export const ALAMAT_UNGGAH_TEMPAT_USAHA = "/marvoki/manajemen/unggah-tempat-usaha";
export const ALAMAT_UNDUH_WILAYAH = "/marvoki/manajemen/unduh-wilayah";
export const ALAMAT_UNDUH_STATUS_UMUM = "/modul/marvoki/unduh-status-umum";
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

export interface Wilayah {
  ni: string;
  nama: string;
}

export interface EntriTempatUsaha {
  ni: string;
  nama: string;
  gambar: Gambar;
}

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

/** A picture value from the server: an object with a text `sumber`, or null. */
export function BacaGambar(v: unknown): Gambar {
  const sumber = Bidang(v, "sumber");
  if (typeof sumber !== "string") return null;
  return { sumber, deskripsi: TeksAtauKosong(Bidang(v, "deskripsi")) };
}



export function BacaDaftarTempatUsaha(balasan: unknown): EntriTempatUsaha[] | string | null {
  return DaftarBalasan(balasan, (e) => {
    const ni = TeksNi(Bidang(e, "ni"));
    if (ni === "") return undefined;
    return { ni, nama: TeksAtauKosong(Bidang(e, "nama")), gambar: BacaGambar(Bidang(e, "gambar")) };
  });
}

export function BacaDaftarWilayah(balasan: unknown): EntriPilihan[] | string | null {
  return DaftarBalasan(balasan, (e) => {
    const ni = TeksNi(Bidang(e, "ni"));
    return ni === "" ? undefined : { nilai: ni, nama: TeksAtauKosong(Bidang(e, "nama")) };
  });
}

export function BacaDaftarStatus(balasan: unknown): EntriPilihan[] | string | null {
  return DaftarBalasan(balasan, (e) => (typeof e === "string" ? { nilai: e, nama: e } : undefined));
}

/** The place fields and its higher region levels, read from the single-place reply. */
export interface TempatUsahaTerbaca {
  isi: IsianTempatUsaha;
  provinsi: string;
  "kabupaten-atau-kota": string;
  kecamatan: string;
}

export function BacaSatuTempatUsaha(balasan: unknown): TempatUsahaTerbaca | undefined {
  const t = ElemenPertama(balasan);
  if (typeof t !== "object" || t === null || Array.isArray(t)) return undefined;
  const teks = (nama: string) => TeksAtauKosong(Bidang(t, nama));
  return {
    isi: {
      "ni-wilayah": teks("ni-wilayah"),
      nama: teks("nama"),
      deskripsi: teks("deskripsi"),
      "alamat-surel": teks("alamat-surel"),
      "nomor-telepon": teks("nomor-telepon"),
      "detail-alamat": teks("detail-alamat"),
      gambar: BacaGambar(Bidang(t, "gambar")),
      tipe: teks("tipe"),
    },
    provinsi: teks("ni-provinsi"),
    "kabupaten-atau-kota": teks("ni-kabupaten-atau-kota"),
    kecamatan: teks("ni-kecamatan"),
  };
}

export async function UnduhWilayah(niInduk: string): Promise<EntriPilihan[] | string | null> {
  return BacaDaftarWilayah(await PanggilApi({ alamat: ALAMAT_UNDUH_WILAYAH, muatan: niInduk }));
}
