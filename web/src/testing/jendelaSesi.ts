// Test support for the PIN dialog and the cash-count dialog, under fake timers: the dialogs'
// in animations run on the timers, so each step lets them finish as a person's first key would.
import { fireEvent, screen } from "@solidjs/testing-library";
import { sampai, setelahAnimasi } from "./halaman";

/** The PIN dialog's six boxes (none while it is closed). */
export const kotakPin = (): HTMLInputElement[] =>
  Array.from(document.querySelectorAll<HTMLInputElement>("#jendela #kssp"));

/** The last button reading `teks`: the one of the dialog in front of the page. */
export const tombol = (teks: string): HTMLElement => screen.getAllByText(teks, { selector: "button" }).at(-1)!;

/** Types `pin` into the open PIN dialog (a shorter one leaves boxes empty) and presses "Lanjutkan". */
export async function masukkanPin(pin: string): Promise<void> {
  await setelahAnimasi();
  kotakPin().forEach((k, i) => (k.value = pin[i] ?? ""));
  fireEvent.click(tombol("Lanjutkan"));
}

/** The cash dialog's field, once the dialog is open and in place. */
export async function kolomUang(): Promise<HTMLInputElement> {
  await sampai(() => screen.getByLabelText("Jumlah uang tunai"));
  await setelahAnimasi();
  return screen.getByLabelText("Jumlah uang tunai") as HTMLInputElement;
}

/** Types `teks` into the cash dialog and presses "Lanjutkan". */
export async function masukkanUang(teks: string): Promise<void> {
  const kolom = await kolomUang();
  kolom.value = teks;
  fireEvent.input(kolom);
  fireEvent.click(tombol("Lanjutkan"));
}
