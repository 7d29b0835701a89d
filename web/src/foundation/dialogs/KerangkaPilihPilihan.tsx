// The layout that every picker dialog shares: a white panel over the whole frame with the title,
// the two columns "Dipilih" and "Pilihan" (each a grey box that wraps its entries and scrolls),
// and "Lanjutkan" over the plain "Kembali". Escape through the frame is "Kembali".
import type { JSX } from "solid-js";
import { BingkaiJendela } from "./BingkaiJendela";
import { TombolJendela } from "./TombolJendela";

function Kolom(props: { judul: string; children: JSX.Element }) {
  return (
    <div class="flex min-h-0 flex-col gap-2">
      <h2 class="font-bold">{props.judul}</h2>
      <div
        class="flex flex-wrap content-start gap-4 overflow-auto rounded-2xl bg-gray-100 p-4"
        data-kolom={props.judul}
      >
        {props.children}
      </div>
    </div>
  );
}

export interface PropsKerangkaPilihPilihan {
  judul: string | undefined;
  /** The chosen entries ("Dipilih"). */
  dipilih: JSX.Element;
  /** The entries that can still be chosen ("Pilihan"). */
  pilihan: JSX.Element;
  lanjutkan: () => void;
  "atur-ulang": () => void;
}

export function KerangkaPilihPilihan(props: PropsKerangkaPilihPilihan) {
  return (
    <BingkaiJendela atur-ulang={props["atur-ulang"]}>
      <div class="flex min-h-0 flex-col gap-8 bg-white p-12">
        <div class="flex min-h-0 flex-1 flex-col gap-4 overflow-auto">
          <h1 class="text-3xl font-bold text-terang-biru">{props.judul}</h1>
          <div class="grid min-h-0 flex-1 grid-cols-2 gap-8">
            <Kolom judul="Dipilih">{props.dipilih}</Kolom>
            <Kolom judul="Pilihan">{props.pilihan}</Kolom>
          </div>
        </div>
        <TombolJendela lanjutkan={() => props.lanjutkan()} kembali={() => props["atur-ulang"]()} />
      </div>
    </BingkaiJendela>
  );
}

/** A white entry that can be tapped (`tombol-aktif`). */
export function TombolEntri(props: { children: JSX.Element; tekan: () => void; class?: string }) {
  return (
    <button type="button" class={`tombol-aktif bg-white ${props.class ?? ""}`} onClick={() => props.tekan()}>
      {props.children}
    </button>
  );
}
