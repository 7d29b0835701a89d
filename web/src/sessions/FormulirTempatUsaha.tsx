// The place form: creates a place, or edits the one named by the query's `ni`.
import { Show, type JSX } from "solid-js";
import { gambarSiapKirim, PESAN_GAMBAR_BELUM_SIAP } from "../foundation/media/Gambar";
import { HalamanFormulir } from "../foundation/kit/HalamanFormulir";
import { KolomIsian } from "../foundation/fields/KolomIsian";
import { KolomStatus, muatStatus } from "../foundation/fields/KolomStatus";
import { MemuatLayar } from "../foundation/kit/Memuat";
import { bacaKunci } from "../foundation/host/penyimpanan";
import { PilihGambar } from "../foundation/media/PilihGambar";
import { buatFormulirRekaman, periksaSesi, type Periksa } from "../foundation/kit/formulirRekaman";
import { Alamat } from "../server/alamat";
import { PESAN_SUREL_KOSONG } from "../server/balasan";
import { PilihanWilayah } from "./PilihanWilayah";
import {
  TEMPAT_USAHA_BARU,
  NI_WILAYAH_AKAR,
  bacaTempatUsaha,
  buatTempatUsaha,
  type IsianTempatUsahaDenganWilayah,
  type IsianTempatUsaha,
} from "./tempatUsaha";

const PESAN_NAMA_PENDEK = "Nama tempat usaha minimum 3 karakter";
const PESAN_ALAMAT_BELUM_LENGKAP = "Alamat belum lengkap (Provinsi sampai ke Kelurahan atau Desa)";

/** The checks of a save, in their fixed order. */
export const PERIKSA_TEMPAT_USAHA: readonly Periksa<IsianTempatUsaha>[] = [
  periksaSesi,
  (t) => t.nama.length < 3 && PESAN_NAMA_PENDEK,
  (t) => t["alamat-surel"] === "" && PESAN_SUREL_KOSONG,
  (t) => t["ni-wilayah"] === "" && PESAN_ALAMAT_BELUM_LENGKAP,
  // A picture the picker has not re-encoded yet still holds the server's id.
  (t) => !gambarSiapKirim(t.gambar) && PESAN_GAMBAR_BELUM_SIAP,
];

export function FormulirTempatUsaha(): JSX.Element {
  const status = muatStatus();
  const f = buatFormulirRekaman<IsianTempatUsahaDenganWilayah>({
    awal: TEMPAT_USAHA_BARU,
    alamat: Alamat.manajemen.tempatUsaha,
    // A place is the account's own.
    pemilik: { bidang: "ni-akun", ni: () => bacaKunci({ kunci: "Ni" }) },
    baca: bacaTempatUsaha,
    periksa: PERIKSA_TEMPAT_USAHA,
    muatan: buatTempatUsaha,
  });
  const t = f.rekaman;
  const atur = f.atur;

  const aturProvinsi = (ni: string) =>
    atur({ provinsi: ni, "kabupaten-atau-kota": "", kecamatan: "", "ni-wilayah": "" });
  const aturKabupaten = (ni: string) => atur({ "kabupaten-atau-kota": ni, kecamatan: "", "ni-wilayah": "" });
  const aturKecamatan = (ni: string) => atur({ kecamatan: ni, "ni-wilayah": "" });

  return (
    <HalamanFormulir formulir={f} judul="Tambah Tempat Usaha">
      <PilihGambar {...f.ikat("gambar")} />
      <KolomStatus sumber={status} teks="Pilih status tempat usaha *" {...f.ikat("tipe")} />
      <div class="grid grid-cols-2 gap-8">
        <div class="flex flex-col gap-4">
          <KolomIsian teks="Nama*" tipe="text" {...f.ikat("nama")} />
          <KolomIsian teks="Deskripsi" textarea class="kolom-isian-aktif h-[7.5rem]" {...f.ikat("deskripsi")} />
          <KolomIsian teks="Alamat surel*" mode="email" {...f.ikat("alamat-surel")} />
        </div>
        <div class="flex flex-col gap-4">
          <PilihanWilayah induk={NI_WILAYAH_AKAR} teks="Pilih Provinsi *" nilai={t.provinsi} atur-nilai={aturProvinsi} />
          <PilihanWilayah
            induk={t.provinsi}
            teks="Pilih Kabupaten atau Kota *"
            pengganti="Pilih Kabupaten atau Kota*"
            nilai={t["kabupaten-atau-kota"]}
            atur-nilai={aturKabupaten}
          />
          <PilihanWilayah
            induk={t["kabupaten-atau-kota"]}
            teks="Pilih Kecamatan *"
            pengganti="Pilih Kecamatan*"
            nilai={t.kecamatan}
            atur-nilai={aturKecamatan}
          />
          <PilihanWilayah
            induk={t.kecamatan}
            teks="Pilih Kelurahan atau Desa *"
            pengganti="Pilih Kelurahan atau Desa*"
            nilai={t["ni-wilayah"]}
            atur-nilai={(ni) => atur("ni-wilayah", ni)}
          />
        </div>
      </div>
      <KolomIsian teks="Detail alamat" textarea class="kolom-isian-aktif h-[8rem]" {...f.ikat("detail-alamat")} />
      {/* The spinner also covers the window while the place is sent. */}
      <Show when={f.sibuk()}>{(m) => <MemuatLayar M={m} />}</Show>
    </HalamanFormulir>
  );
}
