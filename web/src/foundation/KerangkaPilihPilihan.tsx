// The frame of every picker dialog: the title over the two grey columns "Dipilih" and
// "Pilihan", then "Lanjutkan" over the plain "Kembali". The pickers fill the columns.
import type { JSX } from "solid-js";
import { BingkaiJendela } from "./BingkaiJendela";

function Kolom(props: { judul: string; children: JSX.Element }) {
  return (
    <div class="flex min-h-0 flex-col gap-2">
      <h2 class="font-bold">{props.judul}</h2>
      <div class="flex flex-wrap content-start gap-4 overflow-auto rounded-2xl bg-gray-100 p-4" data-kolom={props.judul}>
        {props.children}
      </div>
    </div>
  );
}

export interface PropsKerangkaPilihPilihan {
  judul: string | undefined;
  /** The chosen entries (left column). */
  dipilih: JSX.Element;
  /** The entries still to choose from (right column). */
  pilihan: JSX.Element;
  lanjutkan: () => void;
  /** "Kembali", and Escape through the frame. */
  kembali: () => void;
}

export function KerangkaPilihPilihan(props: PropsKerangkaPilihPilihan): JSX.Element {
  return (
    <BingkaiJendela atur-ulang={() => props.kembali()}>
      <div class="flex min-h-0 flex-col gap-8 bg-white p-12">
        <div class="flex min-h-0 flex-1 flex-col gap-4 overflow-auto">
          <h1 class="text-3xl font-bold text-terang-biru">{props.judul}</h1>
          <div class="grid min-h-0 flex-1 grid-cols-2 gap-8">
            <Kolom judul="Dipilih">{props.dipilih}</Kolom>
            <Kolom judul="Pilihan">{props.pilihan}</Kolom>
          </div>
        </div>
        <div class="flex flex-col gap-4">
          <button type="button" class="tombol-terang-biru" onClick={() => props.lanjutkan()}>
            Lanjutkan
          </button>
          <button type="button" class="cursor-pointer text-gray-500" onClick={() => props.kembali()}>
            Kembali
          </button>
        </div>
      </div>
    </BingkaiJendela>
  );
}
