// One sub-entry field of the category and variant forms: the name, and under it a red trash
// button that removes the entry.
import Trash from "lucide-solid/icons/trash";
import { KolomIsian } from "../foundation/fields/KolomIsian";
import type { SubEntri } from "./kelompok";
import { SISI_KATEGORI, SISI_VARIAN } from "./sisiKelompok";

export interface PropsKolomSub {
  /** The field's label. */
  teks: string;
  sub: SubEntri;
  /** Gets the typed text. */
  "fungsi-atur": (nama: string) => void;
  /** Gets the entry's id, the empty text when it has none. */
  "fungsi-hapus": (ni: string) => void;
}

function KolomSub(props: PropsKolomSub) {
  return (
    <div class="flex flex-col items-center gap-2" data-kolom-sub>
      <KolomIsian teks={props.teks} tipe="text" nilai={props.sub.nama} atur-nilai={(v) => props["fungsi-atur"](v)} />
      <button
        type="button"
        class="cursor-pointer p-1 text-red-500"
        aria-label={`Hapus ${props.teks.replace(/\*$/, "").toLowerCase()}`}
        onClick={() => props["fungsi-hapus"](props.sub.ni ?? "")}
      >
        <Trash />
      </button>
    </div>
  );
}

export function KolomSubKategori(props: Omit<PropsKolomSub, "teks"> & { teks?: string }) {
  return <KolomSub {...props} teks={props.teks ?? SISI_KATEGORI.labelSub} />;
}

export function KolomSubVarian(props: Omit<PropsKolomSub, "teks"> & { teks?: string }) {
  return <KolomSub {...props} teks={props.teks ?? SISI_VARIAN.labelSub} />;
}
