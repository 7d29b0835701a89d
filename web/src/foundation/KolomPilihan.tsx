// A select styled as a main button; its first, empty choice carries the text `teks`.
import { For, createEffect } from "solid-js";
import { IkonPanah } from "./IkonPanah";
import type { EntriPilihan } from "./KolomIsian";

export interface PropsKolomPilihan {
  teks: string;
  pilihan: EntriPilihan[];
  nilai: string | null | undefined;
  "atur-nilai": (nilai: string) => void;
}

export function KolomPilihan(props: PropsKolomPilihan) {
  let pilih!: HTMLSelectElement;
  // Set after the choices exist, so that a value among them can be chosen.
  createEffect(() => {
    void props.pilihan.length;
    pilih.value = props.nilai ?? "";
  });
  return (
    <div class="relative">
      <select
        ref={pilih}
        class="tombol-terang-biru w-full appearance-none pr-10"
        onChange={(e) => props["atur-nilai"](e.currentTarget.value)}
      >
        <option value="">{props.teks}</option>
        <For each={props.pilihan}>{(p) => <option value={p.nilai}>{p.nama}</option>}</For>
      </select>
      <IkonPanah class="absolute top-1/2 right-4 -translate-y-1/2 text-white" />
    </div>
  );
}
