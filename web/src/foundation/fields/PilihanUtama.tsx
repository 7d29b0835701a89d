// A select styled as a main button (`tombol-terang-biru`, no native arrow) with the white chevron
// at its right: the look of every select that stands on its own in a form.
import type { JSX } from "solid-js";
import { IkonPanah } from "../media/IkonPanah";

export interface PropsPilihanUtama {
  ref?: HTMLSelectElement | ((el: HTMLSelectElement) => void);
  "aria-label"?: string;
  /** Called with the select at each change. */
  ubah: (el: HTMLSelectElement) => void;
  /** The choices. */
  children: JSX.Element;
}

export function PilihanUtama(props: PropsPilihanUtama): JSX.Element {
  return (
    <div class="relative">
      <select
        ref={props.ref}
        aria-label={props["aria-label"]}
        class="tombol-terang-biru w-full appearance-none pr-10"
        onChange={(e) => props.ubah(e.currentTarget)}
      >
        {props.children}
      </select>
      <IkonPanah class="absolute top-1/2 right-4 -translate-y-1/2 text-white" />
    </div>
  );
}
