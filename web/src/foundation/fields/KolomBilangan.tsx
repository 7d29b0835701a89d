// The whole-number field of the forms: a number input with the numeric keyboard and the pattern
// "[0-9]+", read as a whole number (an optional minus sign and the leading digits; a text
// without a number is 0), and showing nothing for 0 or less.
import type { JSX } from "solid-js";
import { bacaBilangan, teksBilangan } from "../helpers/bilangan";
import { KolomIsian, type EntriPilihan } from "./KolomIsian";

export interface PropsKolomBilangan {
  teks: string;
  nilai: number;
  "atur-nilai": (n: number) => void;
  /** How the text is read; default `bacaBilangan`. */
  baca?: (teks: string) => number;
  class?: string;
  satuan?: string;
  pilihan?: EntriPilihan[];
  "atur-nilai-pilihan"?: (nilai: string) => void;
  "nilai-pilihan"?: string;
  ref?: (el: HTMLInputElement) => void;
}

export function KolomBilangan(props: PropsKolomBilangan): JSX.Element {
  let kolom: HTMLInputElement | undefined;
  const ketik = (teks: string) => {
    // The field's own report of what it shows (at creation, or after being set below) changes nothing.
    if (teks === teksBilangan(props.nilai)) return;
    const n = (props.baca ?? bacaBilangan)(teks);
    props["atur-nilai"](n);
    // The field shows the number read at once: a value of 0 or less leaves it empty.
    const tampil = teksBilangan(n);
    if (kolom && kolom.value !== tampil) {
      kolom.value = tampil;
      kolom.dispatchEvent(new Event("input", { bubbles: true }));
    }
  };
  return (
    <KolomIsian
      teks={props.teks}
      tipe="number"
      mode="numeric"
      pola="[0-9]+"
      class={props.class}
      satuan={props.satuan}
      pilihan={props.pilihan}
      atur-nilai-pilihan={props["atur-nilai-pilihan"]}
      nilai-pilihan={props["nilai-pilihan"]}
      ref={(el) => {
        kolom = el;
        props.ref?.(el);
      }}
      nilai={teksBilangan(props.nilai)}
      atur-nilai={ketik}
    />
  );
}
