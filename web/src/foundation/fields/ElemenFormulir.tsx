// The form element of an edit form: its submit (the button or Enter in a field) runs the form's
// save. When a field's own constraint blocks the submit (a whole-number field that holds a
// fraction the server sent, a date before its earliest), the browser refuses it without a word
// in the web view: the form's red toast then names the field and says why. Its pickers share one
// dialog slot.
import type { JSX } from "solid-js";
import type { Formulir } from "../kit/formulirRekaman";
import { SlotPemilih } from "../kit/PemilihDaftar";

type Kolom = HTMLInputElement | HTMLSelectElement | HTMLTextAreaElement;

/** The field's label as the user reads it ("Harga" for "Harga*"). */
function namaKolom(kolom: Kolom): string {
  const label = kolom.labels?.[0]?.textContent ?? "";
  return label.replace(/\s*\*$/, "").trim() || "Isian";
}

/** Why a field's constraint refuses its value, naming the field. */
export function pesanKolomTidakValid(kolom: Kolom): string {
  const nama = namaKolom(kolom);
  const v = kolom.validity;
  if (kolom.type === "number" && (v.stepMismatch || v.badInput)) return `${nama} harus berupa bilangan bulat`;
  if (v.rangeUnderflow && kolom instanceof HTMLInputElement) {
    return kolom.type === "date" ? `${nama} tidak boleh sebelum ${kolom.min}` : `${nama} tidak boleh kurang dari ${kolom.min}`;
  }
  return `${nama} tidak valid`;
}

export interface PropsElemenFormulir<R extends object> {
  formulir: Formulir<R>;
  class: string;
  children: JSX.Element;
}

export function ElemenFormulir<R extends object>(props: PropsElemenFormulir<R>): JSX.Element {
  // A blocked submit reports each refused field in turn; the first, in the form's order, is the one shown.
  let dilaporkan = false;
  const tidakValid = (e: Event) => {
    if (dilaporkan) return;
    dilaporkan = true;
    queueMicrotask(() => (dilaporkan = false));
    props.formulir.notifikasi.gagal(pesanKolomTidakValid(e.target as Kolom));
  };
  return (
    <form
      class={props.class}
      // The event does not bubble: the form hears it on its way down to the field.
      ref={(el) => el.addEventListener("invalid", tidakValid, true)}
      onSubmit={(e) => props.formulir.kirim(e)}
    >
      <SlotPemilih>{props.children}</SlotPemilih>
    </form>
  );
}
