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
  // One element throughout, whose look changes when the picture comes: a press on the card over
  // the loading view and its release over the picture then meet on the same element, which makes
  // a click. (An element replaced between the two would make none, and the tap would be lost.)
  // The loading view inside takes no pointer, for the same reason.
  return (
    <div
      role={alamat() === undefined ? undefined : "img"}
      class={kelas()}
      style={
        alamat() === undefined
          ? undefined
          : {
              "background-image": urlCss(alamatTayang(alamat()!)),
              "background-size": "cover",
              "background-position": "center",
              "background-repeat": "no-repeat",
            }
      }
    >
      {/* The spinner holds the picture's own box, so nothing around it moves when the picture comes. */}
      <Show when={alamat() === undefined}>
        <Memuat M={() => ({ tipe: "lingkaran" })} tembus />
      </Show>
    </div>
  );
}
