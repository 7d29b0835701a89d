// The main screen's header: the text-logo button, the title of the position, the connectivity
// icon (and on mobile the keep-screen-on switch) and the user button that opens the side menu.
import { createSignal, onMount, Show, type JSX } from "solid-js";
import ArrowUpDown from "lucide-solid/icons/arrow-up-down";
import Tv from "lucide-solid/icons/tv";
import X from "lucide-solid/icons/x";
import { GambarMedia } from "../foundation/media/GambarMedia";
import { invoke } from "../foundation/host/jembatan";
import { jenisPlatform } from "../foundation/host/perangkat";
import type { Pengguna } from "./dataUtama";
import { judulPosisi, POSISI_AWAL } from "./navigasi";

export interface PropsKepalaHalaman {
  "status-koneksi": () => boolean;
  pengguna: Pengguna;
  "atur-batang-navigasi": (buka: boolean) => void;
  "posisi-navigasi": () => string;
  "atur-posisi-navigasi": (posisi: string) => void;
}

/** The keep-screen-on switch; it exists on mobile platforms only. */
function TombolLayarMenyala(): JSX.Element {
  const [menyala, aturMenyala] = createSignal(false);
  const kirim = () =>
    void invoke("plugin:keep-screen-on|keep_screen_on", { enable: menyala() }).catch(() => undefined);
  onMount(kirim);
  const balik = () => {
    aturMenyala(!menyala());
    kirim();
  };
  return (
    <button
      type="button"
      aria-label="Layar tetap menyala"
      class={`flex h-12 w-12 items-center justify-center ${
        menyala() ? "latar-belakang-status-aktif" : "latar-belakang-status-nonaktif"
      }`}
      onClick={balik}
    >
      <Tv />
    </button>
  );
}

export function KepalaHalaman(props: PropsKepalaHalaman): JSX.Element {
  const seluler = jenisPlatform() === "mobile";
  return (
    <header class="sticky top-4 grid grid-cols-[8rem_1fr_auto_auto] items-stretch gap-8">
      <button
        type="button"
        class="tombol-terang-biru w-32"
        onClick={() => props["atur-posisi-navigasi"](POSISI_AWAL)}
      >
        <img src="/teks-logo-marvoki.png" alt="teks-logo-marvoki" class="w-full object-contain" />
      </button>
      <div class="latar-belakang-status-nonaktif flex items-center justify-center">
        <p class="text-center text-lg font-bold" data-judul>
          {judulPosisi(props["posisi-navigasi"]())}
        </p>
      </div>
      <div class="flex items-center gap-2">
        <div
          class="latar-belakang-status-nonaktif flex h-12 w-12 items-center justify-center"
          data-koneksi={props["status-koneksi"]() ? "tersambung" : "terputus"}
        >
          <Show
            when={props["status-koneksi"]()}
            fallback={<X class="text-red-600" aria-label="Tidak tersambung" />}
          >
            <ArrowUpDown class="text-green-600" aria-label="Tersambung" />
          </Show>
        </div>
        <Show when={seluler}>
          <TombolLayarMenyala />
        </Show>
      </div>
      <button
        type="button"
        class="flex items-center gap-2 rounded-full bg-terang-biru p-1 pr-4 shadow-lg"
        onClick={() => props["atur-batang-navigasi"](true)}
      >
        <div class="h-12 w-12 shrink-0 overflow-hidden rounded-full bg-white">
          <GambarMedia class="h-full w-full bg-white" />
        </div>
        <div class="flex min-w-24 flex-col text-left" data-pengguna>
          <Show
            when={props.pengguna.tipe !== "Admin"}
            fallback={<span class="text-white">{props.pengguna.tipe}</span>}
          >
            <span class="text-white">{props.pengguna["nama-pengguna"]}</span>
            <span class="text-sm text-gray-300">{props.pengguna.tipe}</span>
          </Show>
        </div>
      </button>
    </header>
  );
}
