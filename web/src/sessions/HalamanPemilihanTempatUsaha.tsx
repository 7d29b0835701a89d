// The place chooser: the account's places as cards; the chosen one becomes the device's place.
import { useNavigate } from "@solidjs/router";
import { Show, createSignal, onMount, type JSX } from "solid-js";
import { KartuGambar } from "../foundation/media/KartuGambar";
import { Memuat } from "../foundation/kit/Memuat";
import { Notifikasi, buatNotifikasi } from "../foundation/dialogs/Notifikasi";
import { bacaKunci, bacaSesiAkun, hapusKunci, simpanKunci } from "../foundation/host/penyimpanan";
import { muatSumber, penjagaHalaman } from "../foundation/kit/sumber";
import { TampilanDaftar, TombolTetap } from "../foundation/kit/TampilanDaftar";
import { Alamat } from "../server/alamat";
import { abaikan, PESAN_KESALAHAN_SERVER, templatDibuat } from "../server/balasan";
import { GAGAL, panggilApi } from "../server/panggilApi";
import { bacaDaftarTempatUsaha } from "./tempatUsaha";
import { Jalur, JalurFormulir } from "../frame/jalur";

export function HalamanPemilihanTempatUsaha(): JSX.Element {
  const navigate = useNavigate();
  const hidup = penjagaHalaman();
  const [templat, aturTemplat] = createSignal(false);
  const notifikasi = buatNotifikasi();
  const daftar = muatSumber(async () => {
    const { ni } = await bacaSesiAkun().catch(() => ({ ni: undefined }));
    // Without an account the request carries no payload.
    return ni === undefined
      ? { alamat: Alamat.manajemen.tempatUsaha.daftar }
      : { alamat: Alamat.manajemen.tempatUsaha.daftar, muatan: ni };
  }, bacaDaftarTempatUsaha);

  const pilih = async (ni: string) => {
    await simpanKunci([{ kunci: "NiTempatUsaha", nilai: ni }]);
    const niSesi = await bacaKunci({ kunci: "NiSesi" });
    if (hidup()) navigate(niSesi === "" ? Jalur.pemilihanPengguna : Jalur.utama, { replace: true });
  };

  const buatDariTemplat = async () => {
    aturTemplat(true);
    let balasan: unknown = GAGAL;
    try {
      const ni = await bacaKunci({ kunci: "Ni" });
      balasan = await panggilApi({ alamat: Alamat.modul.buatTemplatTempatUsaha, muatan: ni });
    } finally {
      aturTemplat(false);
    }
    if (!hidup()) return;
    if (templatDibuat(balasan)) daftar.muatUlang();
    else notifikasi.gagal(PESAN_KESALAHAN_SERVER);
  };

  onMount(() => abaikan(hapusKunci({ kunci: ["PosisiNavigasi"] })));

  return (
    <div class="h-full w-full">
      <Show when={!templat()} fallback={<Memuat M={() => ({ tipe: "logo" })} />}>
        <TampilanDaftar
          sumber={daftar}
          formulir={JalurFormulir.tempatUsaha}
          kosong={{
            judul: "Wah, belum ada tempat usaha nih!",
            deskripsi: "Bisnis yang besar dimulai dari tempat usaha yang pertama. Yuk, buat sekarang.",
          }}
          tambah="Tambah Tempat Usaha"
          tambahanKosong={
            <TombolTetap fungsi={() => void buatDariTemplat().catch(() => notifikasi.gagal(PESAN_KESALAHAN_SERVER))}>
              Buat dari Templat
            </TombolTetap>
          }
        >
          {(t) => (
            <KartuGambar
              ni={t.ni}
              gambar={t.gambar}
              teks={t.nama}
              class="kartu-aktif h-[12rem] w-[16rem]"
              fungsi={() => void pilih(t.ni).catch(() => notifikasi.gagal(PESAN_KESALAHAN_SERVER))}
            />
          )}
        </TampilanDaftar>
      </Show>
      <Notifikasi N={notifikasi.N} />
    </div>
  );
}
