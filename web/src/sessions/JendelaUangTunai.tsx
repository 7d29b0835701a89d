// The cash-count dialog of session start and session end: one integer amount, passed on as it is.
import { createSignal, onMount, type JSX } from "solid-js";
import { bacaBilangan } from "../foundation/helpers/bilangan";
import { BingkaiJendela } from "../foundation/dialogs/BingkaiJendela";
import { jenisPlatform } from "../foundation/host/perangkat";
import { TombolJendela } from "../foundation/dialogs/TombolJendela";

export interface PropsJendelaUangTunai {
  fungsi: (jumlah: number) => void;
  "atur-ulang": () => void;
}

export function JendelaUangTunai(props: PropsJendelaUangTunai): JSX.Element {
  const [jumlah, aturJumlah] = createSignal(0);
  let kolom!: HTMLInputElement;

  onMount(() => {
    if (jenisPlatform() !== "desktop") return;
    kolom.focus();
    // The shown 0 is selected, so that the first digits typed replace it.
    kolom.select();
  });

  // The field is rewritten only when the amount changes, so a sign or a decimal part being
  // typed stays visible until it changes the amount.
  const ketik = (e: InputEvent & { currentTarget: HTMLInputElement }) =>
    aturJumlah(bacaBilangan(e.currentTarget.value));

  const kirim = (e: SubmitEvent) => {
    e.preventDefault();
    props.fungsi(jumlah());
  };

  return (
    <BingkaiJendela atur-ulang={props["atur-ulang"]}>
      <form class="flex flex-col justify-between bg-white p-12" onSubmit={kirim}>
        <div class="flex flex-col gap-4">
          <h1 class="text-4xl font-bold text-terang-biru">Masukkan jumlah uang tunai</h1>
          <p>Silakan masukkan jumlah uang yang tunai tersedia di mesin kasir saat ini.</p>
        </div>
        <input
          ref={kolom}
          type="text"
          inputmode="numeric"
          aria-label="Jumlah uang tunai"
          autocomplete="off"
          class="border-b-2 border-gray-300 p-8 text-center text-5xl outline-none"
          value={jumlah()}
          onInput={ketik}
        />
        <TombolJendela kembali={() => props["atur-ulang"]()} />
      </form>
    </BingkaiJendela>
  );
}
