// The place chooser: the account's places as cards; the chosen one becomes the device's place.
import { useNavigate } from "@solidjs/router";
import { For, Show, createSignal, onCleanup, onMount, type JSX } from "solid-js";
import { KartuGambar } from "../foundation/KartuGambar";
import { Memuat } from "../foundation/Memuat";
import { Notifikasi, buatNotifikasi } from "../foundation/Notifikasi";
import { BacaKunci, BacaSesiAkun, HapusKunci, SimpanKunci } from "../foundation/penyimpanan";
import { TampilanKosong } from "../foundation/TampilanKosong";
import { WadahData } from "../foundation/WadahData";
import { GAGAL, PanggilApi } from "../server/panggilApi";
import { Abaikan, PESAN_KESALAHAN_SERVER } from "./balasan";
import {
  ALAMAT_BUAT_TEMPLAT,
  ALAMAT_UNDUH_TEMPAT_USAHA,
  BacaDaftarTempatUsaha,
  type EntriTempatUsaha,
} from "./tempatUsaha";

const FORMULIR = "/manajemen/tempat-usaha/edit";

export function HalamanPemilihanTempatUsaha(): JSX.Element {
  const navigate = useNavigate();
  const [daftar, aturDaftar] = createSignal<EntriTempatUsaha[] | string | null | undefined>(undefined);
  const [templat, aturTemplat] = createSignal(false);
  const notifikasi = buatNotifikasi();
  let tutup = false;
  let permintaan = 0;

  const muat = async () => {
    const nomor = ++permintaan;
    aturDaftar(undefined);
    const { ni } = await BacaSesiAkun().catch(() => ({ ni: undefined }));
    const balasan = await PanggilApi(
      ni === undefined ? { alamat: ALAMAT_UNDUH_TEMPAT_USAHA } : { alamat: ALAMAT_UNDUH_TEMPAT_USAHA, muatan: ni },
    );
    if (!tutup && nomor === permintaan) aturDaftar(BacaDaftarTempatUsaha(balasan));
  };

  const pilih = async (ni: string) => {
    await SimpanKunci([{ kunci: "NiTempatUsaha", nilai: ni }]);
    const niSesi = await BacaKunci({ kunci: "NiSesi" });
    if (!tutup) navigate(niSesi === "" ? "/pemilihan-pengguna" : "/utama", { replace: true });
  };

  const buatDariTemplat = async () => {
    aturTemplat(true);
    let balasan: unknown = GAGAL;
    try {
      const ni = await BacaKunci({ kunci: "Ni" });
      balasan = await PanggilApi({ alamat: ALAMAT_BUAT_TEMPLAT, muatan: ni });
    } finally {
      aturTemplat(false);
    }
    if (tutup) return;
    if (balasan === null || balasan === GAGAL) notifikasi.gagal(PESAN_KESALAHAN_SERVER);
    else await muat();
  };

  onMount(() => {
    Abaikan(HapusKunci({ kunci: ["PosisiNavigasi"] }));
    void muat();
  });
  onCleanup(() => (tutup = true));

  const tombolBawah = (teks: string, fungsi: () => void) => (
    <button type="button" class="tombol-terang-biru fixed right-16 bottom-16" onClick={fungsi}>
      {teks}
    </button>
  );

  return (
    <div class="h-full w-full">
      <Show when={!templat()} fallback={<Memuat M={() => ({ tipe: "logo" })} />}>
        <WadahData
          res={daftar}
          kosong={
            <>
              <TampilanKosong
                judul="Wah, belum ada tempat usaha nih!"
                deskripsi="Bisnis yang besar dimulai dari tempat usaha yang pertama. Yuk, buat sekarang."
                fungsi={() => navigate(FORMULIR)}
              />
              {tombolBawah("Buat dari Templat", () =>
                void buatDariTemplat().catch(() => notifikasi.gagal(PESAN_KESALAHAN_SERVER)),
              )}
            </>
          }
        >
          {(d: () => EntriTempatUsaha[]) => (
            <>
              <div class="flex flex-wrap justify-center gap-4 p-4">
                <For each={d()}>
                  {(t) => (
                    <KartuGambar
                      ni={t.ni}
                      gambar={t.gambar}
                      teks={t.nama}
                      class="kartu-aktif h-[12rem] w-[16rem]"
                      fungsi={() => void pilih(t.ni).catch(() => notifikasi.gagal(PESAN_KESALAHAN_SERVER))}
                    />
                  )}
                </For>
              </div>
              {tombolBawah("Tambah Tempat Usaha", () => navigate(FORMULIR))}
            </>
          )}
        </WadahData>
      </Show>
      <Notifikasi N={notifikasi.N} />
    </div>
  );
}
