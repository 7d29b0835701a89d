// Test support for picker dialogs: the columns, buttons and fields of the dialog in front (the
// last layer in #jendela that is not closing, else the whole page), so that a nested picker is
// worked like a person would, over the one beneath it.
import { fireEvent, screen } from "@solidjs/testing-library";

const terbuka = <T extends Element>(daftar: Iterable<T>): T[] =>
  Array.from(daftar).filter((e) => !e.closest("[inert]"));

/** The layer of the dialog in front, or the whole page when no dialog layer is open. */
function depan(): ParentNode {
  return terbuka(document.querySelectorAll("#jendela [data-lapisan]")).at(-1) ?? document.body;
}

/** The column "Dipilih" or "Pilihan" of the dialog in front. */
export function kolomDepan(judul: string): Element {
  const k = terbuka(depan().querySelectorAll(`[data-kolom="${judul}"]`)).at(-1);
  if (!k) throw new Error(`no open column ${judul}`);
  return k;
}

/** The texts of the buttons in a column of the dialog in front, in order. */
export function tombolDi(judul: string): (string | null)[] {
  return Array.from(kolomDepan(judul).querySelectorAll("button")).map((b) => b.textContent);
}

/** Taps the button whose whole text is `teks`: in a column of the dialog in front, or anywhere. */
export function tekanDi(teks: string, judul?: string): void {
  const akar = judul ? kolomDepan(judul) : depan();
  const b = terbuka(akar.querySelectorAll("button")).find((x) => x.textContent === teks);
  if (!b) throw new Error(`no button ${teks}${judul ? ` in ${judul}` : ""}`);
  fireEvent.click(b);
}

/** Taps the last open element of the dialog in front whose text is `teks` ("Lanjutkan", "Kembali"). */
export function tekanDepan(teks: string): void {
  const akar = depan();
  const b = terbuka(screen.getAllByText(teks)).filter((e) => akar.contains(e)).at(-1);
  if (!b) throw new Error(`no open ${teks}`);
  fireEvent.click(b);
}

/** Types into the field labelled `label` (its whole text) inside `di`. */
export function ketikLabel(label: string, teks: string, di: ParentNode = document.body): void {
  const l = Array.from(di.querySelectorAll("label")).find((x) => x.textContent === label);
  const el = l && document.getElementById(l.htmlFor);
  if (!(el instanceof HTMLInputElement || el instanceof HTMLTextAreaElement)) throw new Error(`no field ${label}`);
  el.value = teks;
  fireEvent.input(el);
}

/** Whether an open dialog shows the title `judul`. */
export function adaJendela(judul: string): boolean {
  return terbuka(screen.queryAllByText(judul)).length > 0;
}
