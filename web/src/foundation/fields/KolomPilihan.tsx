// A select styled as a main button; its first, empty choice carries the text `teks`; choices
// may also come in labelled groups.
import { For, createEffect } from "solid-js";
import type { EntriPilihan } from "./KolomIsian";
import { PilihanUtama } from "./PilihanUtama";

/** A group of choices, listed after the ungrouped ones under its label. */
export interface GrupPilihan {
  nama: string;
  pilihan: EntriPilihan[];
}

export interface PropsKolomPilihan {
  teks: string;
  pilihan: EntriPilihan[];
  grup?: GrupPilihan[];
  nilai: string | null | undefined;
  "atur-nilai": (nilai: string) => void;
}

export function KolomPilihan(props: PropsKolomPilihan) {
  let pilih!: HTMLSelectElement;
  // Set after the choices exist, so that a value among them can be chosen.
  createEffect(() => {
    void props.pilihan.length;
    for (const g of props.grup ?? []) void g.pilihan.length;
    pilih.value = props.nilai ?? "";
  });
  return (
    <PilihanUtama ref={pilih} ubah={(el) => props["atur-nilai"](el.value)}>
      <option value="">{props.teks}</option>
      <For each={props.pilihan}>{(p) => <option value={p.nilai}>{p.nama}</option>}</For>
      <For each={props.grup}>
        {(g) => (
          <optgroup label={g.nama}>
            <For each={g.pilihan}>{(p) => <option value={p.nilai}>{p.nama}</option>}</For>
          </optgroup>
        )}
      </For>
    </PilihanUtama>
  );
}
