// A tappable card: the record's picture over its caption.
import { GambarMedia } from "./GambarMedia";
import type { Gambar } from "./Gambar";

export interface PropsKartuGambar {
  ni?: string | number | null;
  gambar?: Gambar;
  teks: string;
  fungsi: () => void;
  class?: string;
}

export function KartuGambar(props: PropsKartuGambar) {
  return (
    <button type="button" class={props.class ?? "kartu-aktif"} onClick={() => props.fungsi()}>
      <GambarMedia ni={props.ni} media={props.gambar} />
      <p class="p-4 text-center">{props.teks}</p>
    </button>
  );
}
