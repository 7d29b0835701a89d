// The labelled input field of every form, with an optional "Rp" prefix, a unit suffix or a
// unit select joined to its right.
import {
  For,
  Show,
  createEffect,
  createSignal,
  createUniqueId,
  on,
  type JSX,
} from "solid-js";
import { IkonPanah } from "../media/IkonPanah";

export interface EntriPilihan {
  nama: string;
  nilai: string;
}

export type ModeKetik = "none" | "text" | "tel" | "url" | "email" | "numeric" | "decimal" | "search";

export interface PropsKolomIsian {
  teks: string;
  nilai: string | number | null | undefined;
  "atur-nilai": (teks: string) => void;
  tipe?: string;
  mode?: ModeKetik;
  pola?: string;
  min?: string;
  max?: string;
  kapital?: JSX.HTMLAutocapitalize;
  class?: string;
  textarea?: boolean;
  satuan?: string;
  pilihan?: EntriPilihan[];
  "atur-nilai-pilihan"?: (nilai: string) => void;
  /** The unit select's value; when given, the select shows it (else its first choice, then the user's pick). */
  "nilai-pilihan"?: string;
  ref?: HTMLInputElement | ((el: HTMLInputElement) => void);
}

/** Input types whose empty field still shows the form of its value. */
const TIPE_BERFORMAT: readonly string[] = ["date", "time", "datetime-local", "month", "week"];

export function teksNilai(nilai: unknown): string {
  if (nilai === null || nilai === undefined) return "";
  return String(nilai);
}

/** The label's text: a final "*" becomes a red " *" after the rest. */
export function Label(props: { teks: string }) {
  const wajib = () => props.teks.endsWith("*");
  return (
    <>
      {wajib() ? props.teks.slice(0, -1) : props.teks}
      <Show when={wajib()}>
        <span class="text-red-500"> *</span>
      </Show>
    </>
  );
}

function namaPilihan(p: EntriPilihan): string {
  if (p.nilai === "Persen") return "%";
  if (p.nilai === "Rupiah") return "Rp";
  return p.nama;
}

export function KolomIsian(props: PropsKolomIsian) {
  const id = `kolom-isian-${createUniqueId()}`;
  const [isi, aturIsi] = createSignal(teksNilai(props.nilai));
  createEffect(on(() => teksNilai(props.nilai), aturIsi, { defer: true }));
  // Once at creation and at every change of the text, typed or following `nilai`.
  createEffect(on(isi, (t) => props["atur-nilai"](t)));

  const masukan: JSX.EventHandler<HTMLInputElement | HTMLTextAreaElement, InputEvent> = (e) =>
    aturIsi(e.currentTarget.value);
  const adaPilihan = () => !!props.pilihan && !!props["atur-nilai-pilihan"];
  const kelas = () => props.class ?? "kolom-isian-aktif";
  // A date or time field draws its own blank form ("dd/mm/yyyy", "--:--"): its label stays on the border.
  const berformat = () => props.tipe !== undefined && TIPE_BERFORMAT.includes(props.tipe);
  const naik = () => isi() !== "" || berformat();

  return (
    <div class="group relative flex w-full">
      <Show
        when={props.textarea}
        fallback={
          <input
            id={id}
            ref={props.ref}
            class={kelas()}
            classList={{
              "w-full": true,
              "appearance-none": props.tipe === "date",
              "text-right": props.satuan === "Rp",
              "text-left": props.satuan !== "Rp",
              "rounded-r-none": !!props.pilihan,
              // An empty date or time field's blank form is a hint, not a value.
              "text-gray-400": berformat() && isi() === "",
            }}
            value={teksNilai(props.nilai)}
            type={props.tipe}
            inputmode={props.mode}
            pattern={props.pola}
            min={props.min}
            max={props.max}
            autocapitalize={props.kapital}
            onInput={masukan}
          />
        }
      >
        <textarea
          id={id}
          class={kelas()}
          classList={{ "w-full": true }}
          value={teksNilai(props.nilai)}
          inputmode={props.mode}
          autocapitalize={props.kapital}
          onInput={masukan}
        />
      </Show>
      <label
        for={id}
        class="absolute left-4 -translate-y-1/2 cursor-text rounded-full px-1 text-sm transition-all duration-300 ease-[ease]"
        classList={{
          "top-1/2 text-gray-400": !naik(),
          "top-0 bg-white text-gray-700": naik(),
        }}
      >
        <Label teks={props.teks} />
      </label>
      <Show when={props.satuan}>
        {(satuan) => (
          <span
            data-satuan
            class="pointer-events-none absolute top-1/2 -translate-y-1/2 text-sm text-gray-400"
            classList={{
              "left-4": satuan() === "Rp",
              "right-4": satuan() !== "Rp",
              invisible: satuan() === "Rp" && isi() === "",
            }}
          >
            {satuan()}
          </span>
        )}
      </Show>
      <Show when={adaPilihan()}>
        <PilihanKolom
          pilihan={props.pilihan ?? []}
          nilai={props["nilai-pilihan"]}
          atur-nilai={(v) => props["atur-nilai-pilihan"]?.(v)}
        />
      </Show>
    </div>
  );
}

/** The unit select joined to a field's right side. */
function PilihanKolom(props: { pilihan: EntriPilihan[]; nilai: string | undefined; "atur-nilai": (nilai: string) => void }) {
  let pilih!: HTMLSelectElement;
  // Set after the choices exist, so that a value among them can be chosen.
  createEffect(() => {
    for (const p of props.pilihan) void p.nilai;
    if (props.nilai !== undefined) pilih.value = props.nilai;
  });
  return (
    <div class="relative w-32 shrink-0">
      <select
        ref={pilih}
        class="h-full w-full appearance-none rounded-r-2xl border-2 border-l-0 border-terang-biru bg-terang-biru pl-4 text-white outline-none group-focus-within:border-blue-400"
        onChange={(e) => props["atur-nilai"](e.currentTarget.value)}
      >
        <For each={props.pilihan}>{(p) => <option value={p.nilai}>{namaPilihan(p)}</option>}</For>
      </select>
      <IkonPanah class="absolute top-1/2 right-4 -translate-y-1/2 text-white" />
    </div>
  );
}
