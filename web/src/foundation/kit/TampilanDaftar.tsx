// The list view of a management screen: the list through `WadahData`, the empty state that
// opens the form of a new record, the wrapped block of cards, and the fixed "Tambah …" button.
import { useNavigate } from "@solidjs/router";
import { For, type Accessor, type Component, type JSX, type ParentProps } from "solid-js";
import type { Pembaca, Sumber } from "../../server/balasan";
import { muatSumber } from "./sumber";
import { TampilanKosong } from "./TampilanKosong";
import { WadahData } from "./WadahData";

/** The button fixed 4rem from the window's right and bottom edges ("Tambah …", "Buat dari Templat"). */
export function TombolTetap(props: ParentProps<{ fungsi: () => void }>): JSX.Element {
  return (
    <button type="button" class="tombol-terang-biru fixed right-16 bottom-16" onClick={() => props.fungsi()}>
      {props.children}
    </button>
  );
}

/** Opens an edit form as a new history entry: with "?ni=" and the id to edit one, without to create one. */
export function useBukaFormulir(formulir: string): (ni?: string) => void {
  const navigate = useNavigate();
  return (ni) => navigate(ni === undefined ? formulir : `${formulir}?ni=${encodeURIComponent(ni)}`);
}

export interface PropsTampilanDaftar<T> {
  /** The list as read (see `muatSumber`). */
  sumber: Accessor<Sumber<T[]>>;
  /** The route of the record's edit form. */
  formulir: string;
  /** The empty state shown for null: its title and text; a tap opens the form of a new record. */
  kosong: { judul: string; deskripsi: string };
  /** The fixed add button's label ("Tambah Kategori Produk"); shown with the list, not with the empty state. */
  tambah: string;
  /** Shown beside the empty state, e.g. a second way to the first record ("Buat dari Templat"). */
  tambahanKosong?: JSX.Element;
  /** The card block's layout; default a centred block that wraps, 1rem gaps and padding. */
  class?: string;
  /** One card per entry, in the server's order; `buka` opens the entry's form (given its id). */
  children: (entri: T, indeks: Accessor<number>, buka: (ni: string) => void) => JSX.Element;
}

export function TampilanDaftar<T>(props: PropsTampilanDaftar<T>): JSX.Element {
  const buka = useBukaFormulir(props.formulir);
  return (
    <WadahData
      res={props.sumber}
      kosong={
        <>
          <TampilanKosong judul={props.kosong.judul} deskripsi={props.kosong.deskripsi} fungsi={() => buka()} />
          {props.tambahanKosong}
        </>
      }
    >
      {(daftar: Accessor<T[]>) => (
        <>
          <div class={props.class ?? "flex flex-wrap justify-center gap-4 p-4"}>
            <For each={daftar()}>{(e, i) => props.children(e, i, (ni) => buka(ni))}</For>
          </div>
          <TombolTetap fungsi={() => buka()}>{props.tambah}</TombolTetap>
        </>
      )}
    </WadahData>
  );
}

/** The list view of one kind of the place's records: where its list is read and how, the rest as
 *  `TampilanDaftar` takes it, and its card. */
export interface DaftarRekaman<T> extends Omit<PropsTampilanDaftar<T>, "sumber" | "children"> {
  /** The list's address; its payload is the place's id. */
  alamat: string;
  /** The list reply's reader. */
  baca: Pembaca<T[]>;
  /** One card per entry, as `TampilanDaftar` lays it out. */
  kartu: PropsTampilanDaftar<T>["children"];
}

/** The view of the list that `daftar` describes, for the place it is given; it reads the list once,
 *  when it is created. */
export function tampilanDaftarRekaman<T>(daftar: DaftarRekaman<T>): Component<{ "ni-tempat-usaha": string }> {
  return (props) => {
    // Copied once: the view reads its list when it is created.
    const ni = props["ni-tempat-usaha"];
    const sumber = muatSumber(() => ({ alamat: daftar.alamat, muatan: ni }), daftar.baca);
    return (
      <TampilanDaftar {...daftar} sumber={sumber}>
        {daftar.kartu}
      </TampilanDaftar>
    );
  };
}
