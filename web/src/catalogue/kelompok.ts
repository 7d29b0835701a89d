// Categories and variant groups: a named record with sub-entries (sub-categories, options), as
// the lists and the single read give it, as the form holds it, and as the form sends it. The
// two sides share the shape; the server owns every id.
import {
  ambilBidang,
  bacaEntriBernama,
  bacaDaftar,
  bacaRekaman,
  bidangDaftar,
  bidangNi,
  bidangTeks,
  type EntriBernama,
} from "../server/balasan";

/** A saved sub-entry: a sub-category or an option. */
export type SubTersimpan = EntriBernama;

/** A category or a variant group as the lists give it; `sub` null when the server sends none. */
export interface Kelompok extends EntriBernama {
  sub: SubTersimpan[] | null;
}

/** A sub-entry in the form: `ni` null for one added in this edit. */
export interface SubEntri {
  ni: string | null;
  nama: string;
}

/** The form's values. `dihapus` collects the ids of the entries removed in this visit. */
export interface IsianKelompok {
  nama: string;
  sub: SubEntri[];
  dihapus: string[];
}

/** `KategoriProduk` and `Varian` as the form sends them. */
export interface KirimKelompok extends IsianKelompok {
  ni: string;
  "ni-tempat-usaha": string;
}

export const KELOMPOK_BARU: IsianKelompok = { nama: "", sub: [], dihapus: [] };

/** The list of categories or groups: entries without an id are left out, and so are such sub-entries. */
export const bacaDaftarKelompok = bacaDaftar<Kelompok>((e) => {
  const entri = bacaEntriBernama(e);
  if (!entri) return undefined;
  const sub = ambilBidang(e, "sub");
  return {
    ...entri,
    sub: Array.isArray(sub) ? sub.map(bacaEntriBernama).filter((s): s is SubTersimpan => s !== undefined) : null,
  };
});

/**
 * The record to edit (the single read's first element), by the field rule of `server/balasan.ts`.
 * A sub-entry without an id makes the record unreadable too: a save built from it would drop or
 * misname entries on the server.
 */
export function bacaKelompok(e: unknown): IsianKelompok | undefined {
  return bacaRekaman(e, {
    nama: bidangTeks,
    sub: bidangDaftar<SubEntri>((s) => bacaRekaman(s, { ni: bidangNi, nama: bidangTeks })),
    dihapus: bidangDaftar((d) => (typeof d === "string" ? d : undefined)),
  });
}

/** The record sent, in its field order. */
export function buatKelompok(ni: string, niTempatUsaha: string, f: IsianKelompok): KirimKelompok {
  return {
    ni,
    "ni-tempat-usaha": niTempatUsaha,
    nama: f.nama,
    sub: f.sub.map((s) => ({ ni: s.ni, nama: s.nama })),
    dihapus: [...f.dihapus],
  };
}

/** Typing in a sub-entry's field: the entry becomes {its id, the new name}. */
export function ubahSub(f: IsianKelompok, indeks: number, nama: string): Pick<IsianKelompok, "sub"> {
  return { sub: f.sub.map((s, i) => (i === indeks ? { ni: s.ni, nama } : s)) };
}

/** The plus button: a new entry without an id and with an empty name, at the end. */
export function tambahSub(f: IsianKelompok): Pick<IsianKelompok, "sub"> {
  return { sub: [...f.sub, { ni: null, nama: "" }] };
}

/** The delete button: the entry's id (the empty text for a never-saved one) joins `dihapus`. */
export function hapusSub(f: IsianKelompok, indeks: number): Pick<IsianKelompok, "sub" | "dihapus"> {
  const entri = f.sub[indeks];
  if (!entri) return { sub: f.sub, dihapus: f.dihapus };
  return { sub: f.sub.filter((_, i) => i !== indeks), dihapus: [...f.dihapus, entri.ni ?? ""] };
}
