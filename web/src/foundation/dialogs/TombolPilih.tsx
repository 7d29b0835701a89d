// The button that opens a picker: its label at the left and how many are chosen at the right.
import type { JSX } from "solid-js";

export function TombolPilih(props: { teks: string; jumlah: number; fungsi: () => void }): JSX.Element {
  return (
    <button
      type="button"
      class="tombol-terang-biru flex items-center justify-between gap-4"
      data-tombol-pilih={props.teks}
      onClick={() => props.fungsi()}
    >
      <span>{props.teks}</span>
      <span data-jumlah>{props.jumlah}</span>
    </button>
  );
}
