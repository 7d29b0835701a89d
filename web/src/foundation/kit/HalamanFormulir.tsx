// The page of an edit form: the title bar, the record's read state (the logo while it loads,
// the error view with "Mulai Ulang" in place of the fields when it failed, and "Kembali" still
// there to leave), the fields, the form buttons and the toast.
import type { JSX } from "solid-js";
import { ElemenFormulir } from "../fields/ElemenFormulir";
import type { Formulir } from "./formulirRekaman";
import { HalamanBerjudul } from "./HalamanBerjudul";
import { Notifikasi } from "../dialogs/Notifikasi";
import { TombolFormulir } from "../dialogs/TombolFormulir";
import { TampilanGalat, WadahData } from "./WadahData";

export interface PropsHalamanFormulir<R extends object> {
  formulir: Formulir<R>;
  judul: string;
  /** The form body's layout; default a column with 2rem gaps and 2rem padding. */
  class?: string;
  /** The submit button's label; default "Simpan". */
  "teks-setuju"?: string;
  children: JSX.Element;
}

export function HalamanFormulir<R extends object>(props: PropsHalamanFormulir<R>): JSX.Element {
  const f = props.formulir;
  return (
    <HalamanBerjudul judul={props.judul}>
      <WadahData
        res={f.keadaan}
        galat={
          <div class="flex h-full flex-col">
            <TampilanGalat />
            <div class="flex justify-end p-8">
              <button type="button" class="tombol-merah" onClick={() => history.back()}>
                Kembali
              </button>
            </div>
          </div>
        }
      >
        <ElemenFormulir formulir={f} class={props.class ?? "flex flex-col gap-8 p-8"}>
          {props.children}
          <TombolFormulir M={f.sibuk} teks-setuju={props["teks-setuju"]} />
        </ElemenFormulir>
      </WadahData>
      <Notifikasi N={f.notifikasi.N} />
    </HalamanBerjudul>
  );
}
