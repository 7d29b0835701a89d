// A dialog's buttons: "Lanjutkan" over the plain grey "Kembali", one above the other.
import type { JSX } from "solid-js";

export interface PropsTombolJendela {
  /** What "Lanjutkan" does; without it, "Lanjutkan" submits the dialog's form. */
  lanjutkan?: () => void;
  /** What "Kembali" does (the dialog's close). */
  kembali: () => void;
  /** The "Lanjutkan" button, for a dialog that presses it itself. */
  ref?: HTMLButtonElement | ((el: HTMLButtonElement) => void);
}

export function TombolJendela(props: PropsTombolJendela): JSX.Element {
  return (
    <div class="flex flex-col gap-4">
      <button
        ref={props.ref}
        type={props.lanjutkan ? "button" : "submit"}
        class="tombol-terang-biru"
        onClick={() => props.lanjutkan?.()}
      >
        Lanjutkan
      </button>
      <button type="button" class="cursor-pointer text-gray-500" onClick={() => props.kembali()}>
        Kembali
      </button>
    </div>
  );
}
