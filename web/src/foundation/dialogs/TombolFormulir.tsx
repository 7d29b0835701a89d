// A form's buttons: "Kembali" and the submit button, or one loading box while the action runs.
import { Show } from "solid-js";
import { Memuat, type DataMemuat } from "../kit/Memuat";

export interface PropsTombolFormulir {
  M: () => DataMemuat | null | undefined;
  kembali?: boolean;
  /** What "Kembali" does; default one step back in the history (a dialog closes itself instead). */
  "fungsi-kembali"?: () => void;
  "teks-setuju"?: string;
}

export function TombolFormulir(props: PropsTombolFormulir) {
  // Taken once, when the buttons are created.
  const teksSetuju = props["teks-setuju"] ?? "Simpan";
  return (
    <div class="flex justify-end gap-4">
      <Show
        when={props.M()}
        fallback={
          <>
            <Show when={props.kembali ?? true}>
              <button type="button" class="tombol-merah" onClick={() => (props["fungsi-kembali"] ?? (() => history.back()))()}>
                Kembali
              </button>
            </Show>
            <button type="submit" class="tombol-terang-biru">
              {teksSetuju}
            </button>
          </>
        }
      >
        {(m) => (
          <div class="tombol-memuat" data-memuat-tombol>
            <Memuat M={m} />
          </div>
        )}
      </Show>
    </div>
  );
}
