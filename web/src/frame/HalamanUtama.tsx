// The main screen (/utama): the header, the view of the navigation position and the side menu.
// It keeps the position in the store, so that it opens again on the last view, carries out the
// positions that are actions, and runs the connectivity probe that the header shows.
import { useNavigate } from "@solidjs/router";
import { createEffect, createSignal, on, onCleanup, onMount, Show, type JSX, type ParentProps } from "solid-js";
import { Motion } from "solid-motionone";
import { sedangKeluar, Tampilkan } from "../foundation/dialogs/Tampilkan";
import { Memuat } from "../foundation/kit/Memuat";
import { akhiriSesi, bacaKunci, keluarkanAkun, simpanKunci } from "../foundation/host/penyimpanan";
import { WadahData } from "../foundation/kit/WadahData";
import { BatangNavigasi } from "./BatangNavigasi";
import { muatSumber } from "../foundation/kit/sumber";
import {
  bacaPengguna,
  bacaProfilTempatUsaha,
  permintaanPengguna,
  permintaanProfil,
  type Pengguna,
  type ProfilTempatUsaha,
} from "./dataUtama";
import { KepalaHalaman } from "./KepalaHalaman";
import { POSISI_AKHIRI_SESI, POSISI_AWAL, POSISI_KELUARKAN_AKUN, POSISI_TEMPAT_USAHA } from "./navigasi";
import { mulaiProbeKoneksi } from "./probeKoneksi";
import { TampilanPosisi } from "./tampilan";
import { Jalur, JalurFormulir } from "./jalur";

const baca = (kunci: string) => bacaKunci({ kunci }).catch(() => "");

export function HalamanUtama(): JSX.Element {
  const navigasi = useNavigate();
  const [statusKoneksi, aturStatusKoneksi] = createSignal(false);
  const [posisi, aturPosisi] = createSignal(POSISI_AWAL);
  const [posisiDibaca, aturPosisiDibaca] = createSignal(false);
  const [menuTerbuka, aturMenuTerbuka] = createSignal(false);
  const [niTempatUsaha, aturNiTempatUsaha] = createSignal<string>();

  // Store writes run one after another, so a session's end always follows the position it stores.
  let antrean: Promise<unknown> = Promise.resolve();
  const urut = (tugas: () => Promise<unknown>) => {
    antrean = antrean.then(tugas).catch(() => undefined);
  };

  const ni = baca("Ni");
  const niPengguna = baca("NiPengguna");
  const tipePengguna = baca("TipePengguna");
  const niTempat = baca("NiTempatUsaha");
  void niTempat.then(aturNiTempatUsaha);
  // Each read is made once, as soon as its two store values are there.
  const profil = muatSumber(async () => permintaanProfil(await niTempat, await ni), bacaProfilTempatUsaha);
  const pengguna = muatSumber(async () => permintaanPengguna(await niPengguna, await tipePengguna), bacaPengguna);
  // Read before the position is first stored, so it is the one the previous main screen kept.
  void baca("PosisiNavigasi").then((p) => {
    if (p !== "") aturPosisi(p);
    aturPosisiDibaca(true);
  });

  const terapkan = (p: string) => {
    if (p === POSISI_TEMPAT_USAHA) {
      urut(() => simpanKunci([{ kunci: "PosisiNavigasi", nilai: POSISI_AWAL }]));
      void niTempat.then((n) => navigasi(`${JalurFormulir.tempatUsaha}?ni=${encodeURIComponent(n)}`));
      return;
    }
    urut(() => simpanKunci([{ kunci: "PosisiNavigasi", nilai: p }]));
    if (POSISI_AKHIRI_SESI.includes(p)) {
      urut(akhiriSesi);
      navigasi(Jalur.pemilihanPengguna, { replace: true });
    } else if (p === POSISI_KELUARKAN_AKUN) {
      urut(keluarkanAkun);
      navigasi(Jalur.masuk, { replace: true });
    }
  };
  // A signal ignores a value equal to the one it holds, so choosing the current position does nothing.
  createEffect(
    on([posisiDibaca, posisi], ([dibaca, p]) => {
      if (dibaca) terapkan(p);
    }),
  );

  onMount(() => onCleanup(mulaiProbeKoneksi(aturStatusKoneksi)));

  const tutupMenu = () => aturMenuTerbuka(false);

  return (
    <WadahData res={pengguna}>
      {(p: () => Pengguna) => (
        <Show when={niTempatUsaha() !== undefined} fallback={<Memuat M={() => ({ tipe: "logo" })} />}>
          <main class="grid h-full w-full grid-rows-[auto_1fr] gap-4 p-4">
            <KepalaHalaman
              status-koneksi={statusKoneksi}
              pengguna={p()}
              atur-batang-navigasi={aturMenuTerbuka}
              posisi-navigasi={posisi}
              atur-posisi-navigasi={aturPosisi}
            />
            <div class="min-h-0" data-tampilan={posisi()}>
              {TampilanPosisi.get(posisi())?.({ ni: niTempatUsaha() ?? "", pengguna: p() })}
            </div>
            {/* No z-index anywhere: the backdrop and the panel cover the header by coming after
                it, and the dialogs in #jendela (the cash count) come after both. */}
            <Tampilkan nilai={menuTerbuka()} wadah="di-tempat">
              {() => <LatarMenu tutup={tutupMenu} />}
            </Tampilkan>
            <WadahData res={profil} memuat={<Memuat M={() => ({ tipe: "lingkaran" })} />}>
              {(pr: () => ProfilTempatUsaha) => (
                <Tampilkan nilai={menuTerbuka()} wadah="di-tempat">
                  {() => (
                    <PanelMenu>
                      <BatangNavigasi
                        tipe-pengguna={p().tipe}
                        nama-tempat-usaha={pr().nama}
                        posisi-navigasi={posisi}
                        atur-posisi-navigasi={aturPosisi}
                        atur-ulang={tutupMenu}
                      />
                    </PanelMenu>
                  )}
                </Tampilkan>
              )}
            </WadahData>
          </main>
        </Show>
      )}
    </WadahData>
  );
}

// The dark backdrop behind the side menu. It leaves on the shown value's fixed timer (never on
// the animation library's completion event), and lets clicks through while it fades.
function LatarMenu(props: { tutup: () => void }) {
  const keluar = sedangKeluar();
  return (
    <Motion.div
      class="fixed inset-0 bg-black/70"
      classList={{ "pointer-events-none": keluar() }}
      data-latar-menu
      initial={{ opacity: 0 }}
      animate={{ opacity: keluar() ? 0 : 1 }}
      transition={{ duration: 0.2 }}
      onClick={() => props.tutup()}
    />
  );
}

// The side menu's sliding panel.
function PanelMenu(props: ParentProps) {
  const keluar = sedangKeluar();
  return (
    <Motion.div
      class="fixed top-0 right-0 h-screen overflow-hidden"
      classList={{ "pointer-events-none": keluar() }}
      initial={{ width: "0rem" }}
      animate={{ width: keluar() ? "0rem" : "20rem" }}
      transition={{ duration: 0.2 }}
    >
      {props.children}
    </Motion.div>
  );
}
