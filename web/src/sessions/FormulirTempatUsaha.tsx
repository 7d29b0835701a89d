// The place form: creates a place, or edits the one named by the query's `ni`.
import { useSearchParams } from "@solidjs/router";
import { Show, createSignal, onCleanup, onMount, type JSX } from "solid-js";
import { createStore } from "solid-js/store";
import { GambarSiapKirim } from "../foundation/Gambar";
import { HalamanBerjudul } from "../foundation/HalamanBerjudul";
import type { EntriPilihan } from "../foundation/KolomIsian";
import { KolomIsian } from "../foundation/KolomIsian";
import { KolomPilihan } from "../foundation/KolomPilihan";
import { Memuat, MemuatLayar, type DataMemuat } from "../foundation/Memuat";
import { Notifikasi, buatNotifikasi } from "../foundation/Notifikasi";
import { BacaKunci } from "../foundation/penyimpanan";
import { PilihGambar } from "../foundation/PilihGambar";
import { TombolFormulir } from "../foundation/TombolFormulir";
import { WadahData } from "../foundation/WadahData";
import { PanggilApi } from "../server/panggilApi";
import { NiAkun, PESAN_KESALAHAN_SERVER, PESAN_SESI_TIDAK_VALID, PesanBalasan } from "./balasan";
import { PilihanWilayah } from "./PilihanWilayah";
import {
  ALAMAT_UNDUH_SATU_TEMPAT_USAHA,
  ALAMAT_UNDUH_STATUS_UMUM,
  ALAMAT_UNGGAH_TEMPAT_USAHA,
  BacaDaftarStatus,
  BacaSatuTempatUsaha,
  NI_WILAYAH_AKAR,
  buatTempatUsaha,
  type IsianTempatUsaha,
} from "./tempatUsaha";

export const PESAN_NAMA_PENDEK = "Nama tempat usaha minimum 3 karakter";
export const PESAN_SUREL_KOSONG = "Alamat surel tidak boleh kosong";
export const PESAN_ALAMAT_BELUM_LENGKAP = "Alamat belum lengkap (Provinsi sampai ke Kelurahan atau Desa)";
export const PESAN_GAMBAR_BELUM_SIAP = "Gambar belum siap, silakan pilih ulang gambar";
export const PESAN_TIDAK_ADA_DATA = "Tidak ada data";

/** The first failed check of a place about to be sent, in the fixed order; undefined when all pass. */
export function PeriksaTempatUsaha(niAkun: string | undefined, isi: IsianTempatUsaha): string | undefined {
  if (niAkun === undefined) return PESAN_SESI_TIDAK_VALID;
  if (isi.nama.length < 3) return PESAN_NAMA_PENDEK;
  if (isi["alamat-surel"] === "") return PESAN_SUREL_KOSONG;
  if (isi["ni-wilayah"] === "") return PESAN_ALAMAT_BELUM_LENGKAP;
  // A picture the picker has not re-encoded yet still holds the server's id.
  if (!GambarSiapKirim(isi.gambar)) return PESAN_GAMBAR_BELUM_SIAP;
  return undefined;
}

interface Tingkat {
  provinsi: string;
  "kabupaten-atau-kota": string;
  kecamatan: string;
}

const LINGKARAN: DataMemuat = { tipe: "lingkaran" };

export function FormulirTempatUsaha(): JSX.Element {
  const [kueri] = useSearchParams();
  const niKueri = () => {
    const ni = kueri.ni;
    return typeof ni === "string" ? ni : "";
  };
  const [isi, aturIsi] = createStore<IsianTempatUsaha>({
    "ni-wilayah": "",
    nama: "",
    deskripsi: "",
    "alamat-surel": "",
    "nomor-telepon": "",
    "detail-alamat": "",
    gambar: null,
    tipe: "",
  });
  const [tingkat, aturTingkat] = createStore<Tingkat>({ provinsi: "", "kabupaten-atau-kota": "", kecamatan: "" });
  const [sibuk, aturSibuk] = createSignal<DataMemuat | null>(null);
  const [memuatData, aturMemuatData] = createSignal(false);
  const [status, aturStatus] = createSignal<EntriPilihan[] | string | null | undefined>(undefined);
  const notifikasi = buatNotifikasi();
  let tutup = false;
  onCleanup(() => (tutup = true));

  const muatTempatUsaha = async (ni: string) => {
    const niAkun = await BacaKunci({ kunci: "Ni" });
    if (tutup) return;
    aturMemuatData(true);
    const balasan = await PanggilApi({ alamat: ALAMAT_UNDUH_SATU_TEMPAT_USAHA, muatan: { ni, "ni-akun": niAkun } });
    if (tutup) return;
    aturMemuatData(false);
    const t = BacaSatuTempatUsaha(balasan);
    if (!t) {
      // The form stays empty and usable; the reason shows in the toast.
      notifikasi.gagal(PesanBalasan(balasan) ?? PESAN_TIDAK_ADA_DATA);
      return;
    }
    aturIsi(t.isi);
    aturTingkat({ provinsi: t.provinsi, "kabupaten-atau-kota": t["kabupaten-atau-kota"], kecamatan: t.kecamatan });
  };

  onMount(() => {
    const ni = niKueri();
    if (ni !== "") void muatTempatUsaha(ni).catch(() => aturMemuatData(false));
    void PanggilApi({ alamat: ALAMAT_UNDUH_STATUS_UMUM }).then((b) => !tutup && aturStatus(BacaDaftarStatus(b)));
  });

  const gagal = (pesan: string) => {
    aturSibuk(null);
    notifikasi.gagal(pesan);
  };

  const simpan = async () => {
    aturSibuk(LINGKARAN);
    const niAkun = await NiAkun().catch(() => undefined);
    const masalah = PeriksaTempatUsaha(niAkun, isi);
    if (masalah !== undefined || niAkun === undefined) return gagal(masalah ?? PESAN_SESI_TIDAK_VALID);
    const balasan = await PanggilApi({
      alamat: ALAMAT_UNGGAH_TEMPAT_USAHA,
      muatan: buatTempatUsaha(niKueri(), niAkun, isi),
    });
    const pesan = PesanBalasan(balasan);
    if (pesan !== undefined) return gagal(pesan);
    aturSibuk(null);
    if (!tutup) history.back();
  };

  const kirim = (e: SubmitEvent) => {
    e.preventDefault();
    if (sibuk()) return;
    void simpan().catch(() => gagal(PESAN_KESALAHAN_SERVER));
  };

  const aturProvinsi = (ni: string) => {
    aturTingkat({ provinsi: ni, "kabupaten-atau-kota": "", kecamatan: "" });
    aturIsi("ni-wilayah", "");
  };
  const aturKabupaten = (ni: string) => {
    aturTingkat({ "kabupaten-atau-kota": ni, kecamatan: "" });
    aturIsi("ni-wilayah", "");
  };
  const aturKecamatan = (ni: string) => {
    aturTingkat("kecamatan", ni);
    aturIsi("ni-wilayah", "");
  };

  return (
    <HalamanBerjudul judul="Tambah Tempat Usaha">
      {/* The logo covers the whole window while the place is read; the lists load beneath it. */}
      <Show when={memuatData()}>
        <Memuat M={() => ({ tipe: "logo" })} />
      </Show>
      <form class="flex flex-col gap-8 p-8" onSubmit={kirim}>
        <PilihGambar nilai={isi.gambar} atur-nilai={(g) => aturIsi("gambar", g)} />
        <WadahData res={status} memuat={<Memuat M={() => LINGKARAN} />}>
          {(d: () => EntriPilihan[]) => (
            <KolomPilihan
              teks="Pilih status tempat usaha *"
              pilihan={d()}
              nilai={isi.tipe}
              atur-nilai={(t) => aturIsi("tipe", t)}
            />
          )}
        </WadahData>
        <div class="grid grid-cols-2 gap-8">
          <div class="flex flex-col gap-4">
            <KolomIsian teks="Nama*" tipe="text" nilai={isi.nama} atur-nilai={(t) => aturIsi("nama", t)} />
            <KolomIsian
              teks="Deskripsi"
              textarea
              class="kolom-isian-aktif h-[7.5rem]"
              nilai={isi.deskripsi}
              atur-nilai={(t) => aturIsi("deskripsi", t)}
            />
            <KolomIsian
              teks="Alamat surel*"
              mode="email"
              nilai={isi["alamat-surel"]}
              atur-nilai={(t) => aturIsi("alamat-surel", t)}
            />
          </div>
          <div class="flex flex-col gap-4">
            <PilihanWilayah
              induk={NI_WILAYAH_AKAR}
              teks="Pilih Provinsi *"
              nilai={tingkat.provinsi}
              atur-nilai={aturProvinsi}
            />
            <PilihanWilayah
              induk={tingkat.provinsi}
              teks="Pilih Kabupaten atau Kota *"
              pengganti="Pilih Kabupaten atau Kota*"
              nilai={tingkat["kabupaten-atau-kota"]}
              atur-nilai={aturKabupaten}
            />
            <PilihanWilayah
              induk={tingkat["kabupaten-atau-kota"]}
              teks="Pilih Kecamatan *"
              pengganti="Pilih Kecamatan*"
              nilai={tingkat.kecamatan}
              atur-nilai={aturKecamatan}
            />
            <PilihanWilayah
              induk={tingkat.kecamatan}
              teks="Pilih Kelurahan atau Desa *"
              pengganti="Pilih Kelurahan atau Desa*"
              nilai={isi["ni-wilayah"]}
              atur-nilai={(ni) => aturIsi("ni-wilayah", ni)}
            />
          </div>
        </div>
        <KolomIsian
          teks="Detail alamat"
          textarea
          class="kolom-isian-aktif h-[8rem]"
          nilai={isi["detail-alamat"]}
          atur-nilai={(t) => aturIsi("detail-alamat", t)}
        />
        <TombolFormulir M={sibuk} />
      </form>
      <Show when={sibuk()}>{(m) => <MemuatLayar M={m} />}</Show>
      <Notifikasi N={notifikasi.N} />
    </HalamanBerjudul>
  );
}
