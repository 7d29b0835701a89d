// Test support for forms: typing into a labelled field, finding and using a select by its
// first choice's text, the form's buttons, a save refused, the step back that a form takes when it
// is done, what it sent, and the error view of a record that could not be read.
import { fireEvent, screen } from "@solidjs/testing-library";
import { onTestFinished } from "vitest";
import { harapkanTerkirim, muatanKe, teksNotifikasi, tunggu } from "./halaman";
import type { JembatanPalsu } from "./jembatanPalsu";

/** The input (or text area) that the label `label` names ("Nama *" for a required "Nama*"). */
export function kolom(label: string): HTMLInputElement {
  return screen.getByLabelText(label) as HTMLInputElement;
}

/** Types `teks` into the field labelled `label`, as one input event. */
export function ketik(label: string, teks: string): void {
  const el = kolom(label);
  el.value = teks;
  fireEvent.input(el);
}

/** The select whose first choice reads `teks`; undefined while it is not shown. */
export function pilihan(teks: string): HTMLSelectElement | undefined {
  return Array.from(document.querySelectorAll("select")).find((s) => s.options[0]?.text === teks);
}

/** Waits for the select whose first choice reads `teks` to offer `nilai`, then chooses it. */
export async function pilih(teks: string, nilai: string): Promise<void> {
  await tunggu(() => expect(Array.from(pilihan(teks)?.options ?? []).some((o) => o.value === nilai)).toBe(true));
  const s = pilihan(teks)!;
  s.value = nilai;
  fireEvent.change(s);
}

/** Chooses `nilai` in a select element. */
export function pilihDi(s: HTMLSelectElement, nilai: string): void {
  s.value = nilai;
  fireEvent.change(s);
}

/** Presses the form's submit button "Simpan". */
export const simpan = (): void => void fireEvent.click(screen.getByText("Simpan"));

/** Presses "Simpan" and expects the form to refuse: the toast says `pesan` and nothing is sent to `alamat`. */
export async function simpanDitolak(palsu: JembatanPalsu, alamat: string, pesan: string): Promise<void> {
  simpan();
  await tunggu(() => expect(teksNotifikasi()).toBe(pesan));
  expect(muatanKe(palsu, alamat)).toEqual([]);
}

/**
 * Presses Enter in a field: the form is submitted as a browser would, through its submit button,
 * so the fields' own constraints are checked first and a field they refuse blocks the submit.
 */
export function enterDi(label: string): void {
  const el = kolom(label);
  fireEvent.keyDown(el, { key: "Enter" });
  el.form!.requestSubmit();
}

/** Catches the browser's step back (a form leaves that way) for the running test: gives the spy. */
export function tangkapKembali() {
  const kembali = vi.spyOn(window.history, "back").mockImplementation(() => undefined);
  onTestFinished(() => kembali.mockRestore());
  return kembali;
}

/**
 * Waits for the form's one step back (caught by tangkapKembali), then expects it to have sent
 * `harapan` to `alamat`: those records, each with its fields in that order.
 */
export async function harapkanTersimpan(palsu: JembatanPalsu, alamat: string, harapan: unknown[]): Promise<void> {
  await tunggu(() => expect(window.history.back).toHaveBeenCalledTimes(1));
  harapkanTerkirim(palsu, alamat, harapan);
}

/**
 * Waits for a form whose record could not be read to show the error view in place of its fields:
 * nothing is loading any more, there is no field labelled `label` and no "Simpan".
 */
export async function tungguGalatBaca(label: string): Promise<void> {
  await tunggu(() => expect(screen.getByText("Mulai Ulang")).toBeTruthy());
  expect(document.querySelector("[data-memuat]")).toBeNull();
  expect(screen.queryByLabelText(label)).toBeNull();
  expect(screen.queryByText("Simpan")).toBeNull();
}
