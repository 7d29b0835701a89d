// The numbered card of the category and variant lists: the entry's number and name, then one
// white row per sub-entry numbered "2.1", "2.2" … for the second card.
import { For, Show } from "solid-js";
import type { SubTersimpan } from "./kelompok";

export interface PropsKartuBernomor {
  indeks: number;
  nama: string;
  sub: SubTersimpan[] | null;
  fungsi: () => void;
}

export function KartuBernomor(props: PropsKartuBernomor) {
  return (
    <button type="button" class="kartu-aktif w-[20rem] gap-2 p-4" onClick={() => props.fungsi()}>
      <div class="flex justify-between gap-4 font-bold">
        <span>{props.indeks}</span>
        <span>{props.nama}</span>
      </div>
      <Show when={props.sub}>
        {(sub) => (
          <For each={sub()}>
            {(s, i) => (
              <div class="flex justify-between gap-4 rounded-lg bg-white px-3 py-1 text-terang-biru" data-sub>
                <span>{`${props.indeks}.${i() + 1}`}</span>
                <span class="text-sm">{s.nama}</span>
              </div>
            )}
          </For>
        )}
      </Show>
    </button>
  );
}
