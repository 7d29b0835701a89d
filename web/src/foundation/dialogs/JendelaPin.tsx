// The PIN dialog: six one-digit boxes, "Lanjutkan" hands the joined text to `fungsi`.
import { For, onMount } from "solid-js";
import { BingkaiJendela } from "./BingkaiJendela";
import { jenisPlatform } from "../host/perangkat";
import { TombolJendela } from "./TombolJendela";

export const JUMLAH_KOTAK_PIN = 6;

export interface PropsJendelaPin {
  judul: string;
  deskripsi: string;
  fungsi: (pin: string) => void;
  "atur-ulang": () => void;
}

export function JendelaPin(props: PropsJendelaPin) {
  let panel!: HTMLDivElement;
  let lanjutkan!: HTMLButtonElement;

  // The dialog finds its boxes, in order, by their shared id.
  const kotak = (): HTMLInputElement[] =>
    Array.from(panel.querySelectorAll<HTMLInputElement>("#kssp"));

  const tekan = () => props.fungsi(kotak().map((k) => k.value).join(""));

  const ketik = (i: number, el: HTMLInputElement) => {
    el.value = el.value.replace(/[^0-9]/g, "");
    const semua = kotak();
    if (i < JUMLAH_KOTAK_PIN - 1) {
      const berikut = semua[i + 1];
      if (el.value.length === 1 && berikut) {
        berikut.value = "";
        berikut.focus();
      }
      return;
    }
    // The last box: whatever it now holds, the PIN is sent.
    el.blur();
    lanjutkan.click();
  };

  const tombol = (i: number, e: KeyboardEvent) => {
    if (e.key !== "Backspace" || i === 0) return;
    if ((e.currentTarget as HTMLInputElement).value === "") kotak()[i - 1]?.focus();
  };

  const tempel = (e: ClipboardEvent) => {
    e.preventDefault();
    const huruf = [...(e.clipboardData?.getData("text/plain") ?? "").trim()];
    const semua = kotak();
    semua.forEach((k, i) => (k.value = huruf[i] ?? ""));
    (semua.find((k) => k.value === "") ?? semua[semua.length - 1])?.focus();
  };

  onMount(() => {
    if (jenisPlatform() === "desktop") kotak()[0]?.focus();
  });

  return (
    <BingkaiJendela atur-ulang={props["atur-ulang"]}>
      <div ref={panel} class="flex flex-col justify-between bg-white p-12">
        <div>
          <h1 class="text-3xl font-bold text-terang-biru">{props.judul}</h1>
          <p>{props.deskripsi}</p>
        </div>
        <div class="flex justify-center gap-4">
          <For each={Array.from({ length: JUMLAH_KOTAK_PIN }, (_, i) => i)}>
            {(i) => (
              <input
                id="kssp"
                type="text"
                inputmode="numeric"
                pattern="[0-9]+"
                maxLength={1}
                autocomplete="off"
                aria-label={`PIN ${i + 1}`}
                class="kolom-isian-aktif h-24 w-24 text-center text-4xl shadow-md"
                onInput={(e) => ketik(i, e.currentTarget)}
                onKeyDown={(e) => tombol(i, e)}
                onPaste={tempel}
              />
            )}
          </For>
        </div>
        <TombolJendela ref={lanjutkan} lanjutkan={tekan} kembali={() => props["atur-ulang"]()} />
      </div>
    </BingkaiJendela>
  );
}
