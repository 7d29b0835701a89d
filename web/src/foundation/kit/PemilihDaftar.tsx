// A picker over a list that the form has read: a press while the list is not there (still being
// read, none, or a failed read) answers with the picker's message in the form's red toast;
// otherwise the dialog opens on the list and a copy of the current choice, and "Lanjutkan" hands
// its result to the form. The pickers of one form share one dialog slot (`SlotPemilih`): a press
// opens its picker in place of any other, also of one still waiting to be drawn.
import { createContext, createSignal, useContext, type Component, type JSX, type Signal } from "solid-js";
import { unwrap } from "solid-js/store";
import { ada, type Sumber } from "../../server/balasan";
import { JendelaPilihPilihan, type EntriPilih, type RekamanPilih } from "../dialogs/JendelaPilihPilihan";
import { Tampilkan } from "../dialogs/Tampilkan";
import { TombolPilih } from "../dialogs/TombolPilih";

/** The record of a picker whose choices are `L` (a list of entries, or the lists it draws from). */
export type RekamanPemilih<L, P> = RekamanPilih<P> & { pilihan: L };

/** A picker dialog, as every picker takes its record. */
export type JendelaPemilih<L, P> = Component<{ "jendela-pilih-pilihan": () => RekamanPemilih<L, P> | null | undefined }>;

export interface OpsiPemilihDaftar<L, P> {
  judul: string;
  /** The choices as read; a press while they are not there answers `kosong`. */
  daftar: () => Sumber<L>;
  kosong: string;
  /** A further check of choices that are there; its message stops the press. */
  periksa?: (daftar: L) => string | false | undefined;
  /** The current choice; the dialog works on a copy of it. */
  dipilih: () => P;
  "atur-form": (hasil: P) => void;
  /** Shows a message (the form's red toast). */
  gagal: (pesan: string) => void;
  /** Whether the dialog can be drawn yet; a press before that opens it once it can. Default: always. */
  siap?: () => boolean;
  /** The dialog; default `JendelaPilihPilihan` (entries {ni, nama}, a list of ids). */
  jendela?: JendelaPemilih<L, P>;
}

/** The picker that a form shows, or is about to show once it can be drawn: whose it is, and its record. */
type PemilihTerbuka = { pemilih: object; rekaman: unknown } | null;

const KonteksSlotPemilih = createContext<Signal<PemilihTerbuka>>();

/** Gives the pickers made inside it one dialog slot: one picker open at a time. */
export function SlotPemilih(props: { children: JSX.Element }): JSX.Element {
  return <KonteksSlotPemilih.Provider value={createSignal<PemilihTerbuka>(null)}>{props.children}</KonteksSlotPemilih.Provider>;
}

export interface PemilihDaftar {
  /** The press: the message, or the dialog. */
  buka: () => void;
  /** Where the open dialog is drawn (into the dialog layer). */
  Jendela: () => JSX.Element;
}

export function buatPemilihDaftar(opsi: OpsiPemilihDaftar<EntriPilih[], string[]>): PemilihDaftar;
export function buatPemilihDaftar<L, P>(opsi: OpsiPemilihDaftar<L, P> & { jendela: JendelaPemilih<L, P> }): PemilihDaftar;
export function buatPemilihDaftar<L, P>(opsi: OpsiPemilihDaftar<L, P>): PemilihDaftar {
  // A picker made outside a form's slot has a slot of its own.
  const [slot, aturSlot] = useContext(KonteksSlotPemilih) ?? createSignal<PemilihTerbuka>(null);
  const diri = {};
  const terbuka = () => {
    const s = slot();
    return s?.pemilih === diri ? (s.rekaman as RekamanPemilih<L, P>) : null;
  };
  const tutup = () => aturSlot((s) => (s?.pemilih === diri ? null : s));
  const buka = () => {
    const daftar = opsi.daftar();
    if (!ada(daftar)) return opsi.gagal(opsi.kosong);
    const pesan = opsi.periksa?.(daftar);
    if (pesan) return opsi.gagal(pesan);
    const rekaman: RekamanPemilih<L, P> = {
      judul: opsi.judul,
      pilihan: daftar,
      dipilih: structuredClone(unwrap(opsi.dipilih())),
      "atur-form": (hasil) => opsi["atur-form"](hasil),
      "atur-ulang": tutup,
    };
    aturSlot({ pemilih: diri, rekaman });
  };
  const Dialog = (opsi.jendela ?? JendelaPilihPilihan) as JendelaPemilih<L, P>;
  const Jendela = () => (
    <Tampilkan nilai={opsi.siap?.() === false ? null : terbuka()}>{(r) => <Dialog jendela-pilih-pilihan={r} />}</Tampilkan>
  );
  return { buka, Jendela };
}

export type PropsTombolPemilihDaftar<L, P> = OpsiPemilihDaftar<L, P> & {
  /** The button's label. */
  teks: string;
  /** The count at its right; default the number of entries chosen. */
  jumlah?: number;
};

const panjang = (dipilih: unknown) => (Array.isArray(dipilih) ? dipilih.length : 0);

/** The usual picker: `TombolPilih` with its count, and the dialog it opens. */
export function TombolPemilihDaftar(props: PropsTombolPemilihDaftar<EntriPilih[], string[]>): JSX.Element;
export function TombolPemilihDaftar<L, P>(
  props: PropsTombolPemilihDaftar<L, P> & { jendela: JendelaPemilih<L, P> },
): JSX.Element;
export function TombolPemilihDaftar<L, P>(props: PropsTombolPemilihDaftar<L, P>): JSX.Element {
  const p = buatPemilihDaftar(props as PropsTombolPemilihDaftar<L, P> & { jendela: JendelaPemilih<L, P> });
  return (
    <>
      <TombolPilih teks={props.teks} jumlah={props.jumlah ?? panjang(props.dipilih())} fungsi={p.buka} />
      <p.Jendela />
    </>
  );
}
