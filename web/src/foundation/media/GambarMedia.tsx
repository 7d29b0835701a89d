// A record's picture, shown from the picture cache (or straight from its source without an id).
import { Show, createSignal, untrack } from "solid-js";
import { alamatGambarTersimpan } from "./cacheGambar";
import { namaBerkasGambar, sumberGambar, type Gambar } from "./Gambar";
import { Memuat } from "../kit/Memuat";

/** Each showing gets a new address, so the web view never reuses a copy of a rewritten file. */
export function alamatTayang(alamat: string, sekarang = Date.now()): string {
  return `${alamat}${alamat.includes("?") ? "&" : "?"}w=${sekarang}`;
}

function urlCss(alamat: string): string {
  return `url("${alamat.replace(/["\\\n\r]/g, (c) => encodeURIComponent(c))}")`;
}

export interface PropsGambarMedia {
  ni?: string | number | null;
  media?: Gambar;
  class?: string;
}

export function GambarMedia(props: PropsGambarMedia) {
  // Settled once, when the view is created.
  const sumber = untrack(() => sumberGambar(props.media));
  const nama = untrack(() => namaBerkasGambar(props.ni));
  const [alamat, aturAlamat] = createSignal<string | undefined>(nama === null ? sumber : undefined);
  if (nama !== null) void alamatGambarTersimpan(nama, sumber).then(aturAlamat);

  const kelas = () => props.class ?? "h-full w-full bg-white";
  return (
    <Show
      when={alamat()}
      fallback={
        // The spinner holds the picture's own box, so nothing around it moves when the picture comes.
        <div class={kelas()}>
          <Memuat M={() => ({ tipe: "lingkaran" })} />
        </div>
      }
    >
      {(a) => (
        <div
          role="img"
          class={kelas()}
          style={{
            "background-image": urlCss(alamatTayang(a())),
            "background-size": "cover",
            "background-position": "center",
            "background-repeat": "no-repeat",
          }}
        />
      )}
    </Show>
  );
}
