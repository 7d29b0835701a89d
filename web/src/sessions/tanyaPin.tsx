// Asking for a PIN in the six-box dialog, for a form's save and for a session start alike: the
// dialog opens, and what it hands over (or its close) answers the one who asked.
import { createSignal, onCleanup, type JSX } from "solid-js";
import { BATAL, type Periksa } from "../foundation/kit/formulirRekaman";
import { JendelaPin } from "../foundation/dialogs/JendelaPin";
import { Tampilkan } from "../foundation/dialogs/Tampilkan";
import { JUDUL_PIN } from "./alurSesi";

export interface TanyaPin {
  /** Opens the dialog: the PIN handed over, or undefined once it is closed ("Kembali", Escape, the page left). */
  tanya: () => Promise<string | undefined>;
  /** The dialog, placed once in the page. */
  Jendela: () => JSX.Element;
}

/** The PIN dialog with `deskripsi` under its title. */
export function buatTanyaPin(deskripsi: string): TanyaPin {
  const [terbuka, aturTerbuka] = createSignal(false);
  // Answers the open question once; later presses find nobody to answer.
  let jawab: ((pin: string | undefined) => void) | undefined;
  onCleanup(() => jawab?.(undefined));

  const tanya = () =>
    new Promise<string | undefined>((selesai) => {
      // A question still open is closed first: nobody is left waiting.
      jawab?.(undefined);
      jawab = (pin) => {
        jawab = undefined;
        aturTerbuka(false);
        selesai(pin);
      };
      aturTerbuka(true);
    });

  const Jendela = () => (
    <Tampilkan nilai={terbuka()}>
      {() => (
        <JendelaPin
          judul={JUDUL_PIN}
          deskripsi={deskripsi}
          fungsi={(pin) => jawab?.(pin)}
          atur-ulang={() => jawab?.(undefined)}
        />
      )}
    </Tampilkan>
  );
  return { tanya, Jendela };
}

/**
 * A form's check that asks for the PIN: the PIN goes to `simpan` and the save goes on with the
 * next check; closing the dialog stops the save without a message.
 */
export function periksaDenganPin<R>(pin: TanyaPin, simpan: (pin: string) => void): Periksa<R> {
  return async () => {
    const p = await pin.tanya();
    if (p === undefined) return BATAL;
    simpan(p);
    return false;
  };
}
