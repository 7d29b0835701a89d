// How the page reads the server's replies: the one rule for texts, null and data, the readers
// of list and single-record replies that check the shape at the border, and the field readers
// that the record readers are built from. A reply of a shape a screen cannot use counts as a
// failure, so one reply means the same on every screen.
import { GAGAL } from "./panggilApi";

export const PESAN_KESALAHAN_SERVER = "Kesalahan server, silakan coba beberapa saat lagi";
export const PESAN_SESI_TIDAK_VALID = "Sesi tidak valid";
export const PESAN_TEMPAT_USAHA_TIDAK_VALID = "Tempat usaha tidak valid";

// The messages that several forms show.
export const PESAN_NAMA_KOSONG = "Nama tidak boleh kosong";
export const PESAN_SUREL_KOSONG = "Alamat surel tidak boleh kosong";

/**
 * A read's state, as `WadahData` shows it: undefined while it loads, a text when it failed (the
 * failure marker or a message), null when the server had nothing, anything else the data.
 */
export type Sumber<T> = T | string | null | undefined;

/** Turns a reply body into a read's state, checking its shape. */
export type Pembaca<T> = (balasan: unknown) => Sumber<T>;

/** The message a reply carries: the failure marker as the server-error text, any other text as it is. */
export function pesanBalasan(balasan: unknown): string | undefined {
  if (balasan === GAGAL) return PESAN_KESALAHAN_SERVER;
  return bacaTeks(balasan);
}

/** Whether a read has given its data (not loading, failed or empty). */
export function ada<T>(s: Sumber<T>): s is T {
  return s !== undefined && s !== null && typeof s !== "string";
}

/** The first element of a list reply, or undefined. */
export function elemenPertama(balasan: unknown): unknown {
  return Array.isArray(balasan) && balasan.length > 0 ? (balasan[0] as unknown) : undefined;
}

/** Whether a value is a JSON object (not null, not a list). */
export function objek(v: unknown): v is Record<string, unknown> {
  return typeof v === "object" && v !== null && !Array.isArray(v);
}

/** A field of an object, or undefined. */
export function ambilBidang(o: unknown, nama: string): unknown {
  return objek(o) ? o[nama] : undefined;
}

/** A text, or undefined. */
export function bacaTeks(v: unknown): string | undefined {
  return typeof v === "string" ? v : undefined;
}

/** A finite number, or undefined. */
export function bacaAngka(v: unknown): number | undefined {
  return typeof v === "number" && Number.isFinite(v) ? v : undefined;
}

/** A non-empty text, or undefined. */
export function teksIsi(v: unknown): string | undefined {
  return typeof v === "string" && v !== "" ? v : undefined;
}

/** A text field of a record read from the server: null, missing or not a text counts as empty. */
export function teksAtauKosong(v: unknown): string {
  return bacaTeks(v) ?? "";
}

/** A number field: a finite number as it is, anything else 0. */
export function angkaAtauNol(v: unknown): number {
  return bacaAngka(v) ?? 0;
}

/** A record id as text: a text as it is, a finite number written out, anything else "". */
export function teksNi(v: unknown): string {
  if (typeof v === "string") return v;
  return typeof v === "number" && Number.isFinite(v) ? String(v) : "";
}

/** A list entry of a record with a name. */
export interface EntriBernama {
  ni: string;
  nama: string;
}

/** A list entry {ni, nama}; an entry without an id is left out (undefined). */
export function bacaEntriBernama(e: unknown): EntriBernama | undefined {
  const ni = teksNi(ambilBidang(e, "ni"));
  return ni === "" ? undefined : { ni, nama: teksAtauKosong(ambilBidang(e, "nama")) };
}

// The field rule of a record that a form reads to save it back (the single read of an edit
// form). A field that is missing or null takes the form's empty value; a field of any other
// kind than the form holds makes the whole record unreadable, so that the form shows the error
// view instead of saving its empty value over what the server holds. A number is any finite
// number: a fraction is a value, kept as it is, and a whole-number field that holds one says so
// when it blocks the save.

/** What a field reader gives for a value of the wrong kind. */
export const TAK_TERBACA: unique symbol = Symbol("tak-terbaca");

/** Reads one field of a record that a form saves back. */
export type BacaBidang<T> = (v: unknown) => T | typeof TAK_TERBACA;

/** One field reader per field of the record, in the record's field order. */
export type SkemaRekaman<R> = { readonly [K in keyof R]-?: BacaBidang<R[K]> };

/** A field that is `awal` when missing or null, else what `baca` accepts (undefined: unreadable). */
export function bidang<T>(awal: T, baca: (v: unknown) => T | undefined): BacaBidang<T> {
  return (v) => (v === undefined || v === null ? structuredClone(awal) : (baca(v) ?? TAK_TERBACA));
}

export const bidangTeks: BacaBidang<string> = bidang("", bacaTeks);

export const bidangAngka: BacaBidang<number> = bidang(0, bacaAngka);

export const bidangBenar = (awal: boolean): BacaBidang<boolean> =>
  bidang(awal, (v) => (typeof v === "boolean" ? v : undefined));

/** A list field: every element must be one `baca` accepts. */
export const bidangDaftar = <T>(baca: (e: unknown) => T | undefined): BacaBidang<T[]> =>
  bidang<T[]>([], (v) => daftarUtuh(v, baca));

/** A record id in a list of ids: a non-empty text. */
export const teksNiDaftar = (e: unknown): string | undefined => (typeof e === "string" && e !== "" ? e : undefined);

/** A list of record ids. */
export const bidangDaftarNi: BacaBidang<string[]> = bidangDaftar(teksNiDaftar);

/** A field that the record cannot do without: what `baca` accepts; missing or null is unreadable too. */
export const bidangWajib = <T>(baca: (v: unknown) => T | undefined): BacaBidang<T> => (v) => baca(v) ?? TAK_TERBACA;

/** The id of an entry that is saved back: without it the entry cannot be, so a missing one is unreadable too. */
export const bidangNi: BacaBidang<string> = bidangWajib(teksNiDaftar);

/** An object field read by its own schema; missing or null reads as an empty object (every field's empty value). */
export const bidangObjek = <R>(skema: SkemaRekaman<R>): BacaBidang<R> => (v) =>
  bacaRekaman(v === undefined || v === null ? {} : v, skema) ?? TAK_TERBACA;

/** Reads a record by its schema, field by field; undefined when it is no object or one field is unreadable. */
export function bacaRekaman<R>(e: unknown, skema: SkemaRekaman<R>): R | undefined {
  if (!objek(e)) return undefined;
  const hasil: Partial<R> = {};
  for (const kunci of Object.keys(skema) as (keyof R & string)[]) {
    const nilai = skema[kunci](e[kunci]);
    if (nilai === TAK_TERBACA) return undefined;
    hasil[kunci] = nilai;
  }
  return hasil as R;
}

/** Runs a promise for its effect only; a failure is dropped. */
export function abaikan(p: Promise<unknown>): void {
  p.catch(() => undefined);
}

/** A list whose every element `baca` accepts, mapped; undefined when it is no list or one element is refused. */
export function daftarUtuh<T>(v: unknown, baca: (e: unknown) => T | undefined): T[] | undefined {
  if (!Array.isArray(v)) return undefined;
  const hasil: T[] = [];
  for (const e of v) {
    const x = baca(e);
    if (x === undefined) return undefined;
    hasil.push(x);
  }
  return hasil;
}

/** The elements of a list that `baca` accepts, mapped, in order (the others are dropped); undefined when it is no list. */
export function daftarTerbaca<T>(v: unknown, baca: (e: unknown) => T | undefined): T[] | undefined {
  if (!Array.isArray(v)) return undefined;
  const hasil: T[] = [];
  for (const e of v) {
    const x = baca(e);
    if (x !== undefined) hasil.push(x);
  }
  return hasil;
}

/**
 * A list reply mapped entry by entry (entries the mapping refuses are dropped); texts and null
 * pass as they are, and any other reply counts as the failure marker.
 */
export function daftarBalasan<T>(balasan: unknown, petakan: (e: unknown) => T | undefined): T[] | string | null {
  if (balasan === null || typeof balasan === "string") return balasan;
  return daftarTerbaca(balasan, petakan) ?? GAGAL;
}

/** The reader of a list reply whose entries `petakan` reads (see daftarBalasan). */
export function bacaDaftar<T>(petakan: (e: unknown) => T | undefined): Pembaca<T[]> {
  return (balasan) => daftarBalasan(balasan, petakan);
}

/**
 * The reader of a single-record reply: a list whose first element `petakan` accepts gives that
 * record; texts and null pass as they are; an empty list is "nothing"; any other shape, or a
 * first element that `petakan` refuses, is the failure marker.
 */
export function bacaSatu<T>(petakan: (e: unknown) => T | undefined): Pembaca<T> {
  return (balasan) => {
    if (balasan === null || typeof balasan === "string") return balasan;
    if (!Array.isArray(balasan)) return GAGAL;
    if (balasan.length === 0) return null;
    return petakan(balasan[0]) ?? GAGAL;
  };
}

/** The reader of a list of texts (status, positions, transaction types, unit names). */
export const bacaDaftarTeks: Pembaca<string[]> = bacaDaftar(bacaTeks);

// Replies whose screens give them a meaning beyond the shared rule: each such rule is named here.

/** An action's outcome: the result it gave, or the message to show. */
export type Hasil<T> = { nilai: T } | { pesan: string };

/**
 * The outcome of a write whose reply carries one result, the first element of its list, read
 * by `petakan`. A text is the message by the shared rule; a reply without a result that
 * `petakan` accepts (an empty list, a list of something else) is a server failure. null carries
 * no result either: its message is `kosong`, the server-error text unless the write's own rule
 * says what "nothing" means (the login: no such account).
 */
export function hasilTulis<T>(
  balasan: unknown,
  petakan: (e: unknown) => T | undefined,
  kosong = PESAN_KESALAHAN_SERVER,
): Hasil<T> {
  if (balasan === null) return { pesan: kosong };
  const pesan = pesanBalasan(balasan);
  if (pesan !== undefined) return { pesan };
  const pertama = elemenPertama(balasan);
  const nilai = pertama === undefined ? undefined : petakan(pertama);
  return nilai === undefined ? { pesan: PESAN_KESALAHAN_SERVER } : { nilai };
}

/**
 * The outcome of a write whose every list reply is success (the sale): its result is read from
 * the list's first element by `petakan`, which takes whatever is there (undefined for an empty
 * list). A non-empty text is the message; null, the failure marker, an empty text and anything
 * else are a server failure.
 */
export function hasilTulisDaftar<T>(balasan: unknown, petakan: (e: unknown) => T): Hasil<T> {
  if (Array.isArray(balasan)) return { nilai: petakan(balasan[0]) };
  return { pesan: pesanBalasan(balasan) || PESAN_KESALAHAN_SERVER };
}

/**
 * The reader of a reply that a view cannot work without (the cashier's catalogue and stock
 * snapshot): as `bacaSatu`, except that an empty list is a failure, not "nothing".
 */
export function bacaSatuWajib<T>(petakan: (e: unknown) => T | undefined): Pembaca<T> {
  const baca = bacaSatu(petakan);
  return (balasan) => (Array.isArray(balasan) && balasan.length === 0 ? GAGAL : baca(balasan));
}

/**
 * The admin check: null says that the account has no admin for this product yet; any other
 * reply, a failure or a message included, counts as an admin present.
 */
export function tanpaAdmin(balasan: unknown): boolean {
  return balasan === null;
}

/**
 * The admin check as the first-admin prompt reads it: a reply of length 0 (an empty list or
 * text) says no admin too (null), so that the prompt shows rather than waits on it for good;
 * any other reply passes as it is.
 */
export const bacaCekAdmin: Pembaca<unknown> = (balasan) =>
  tanpaAdmin(balasan) || ((Array.isArray(balasan) || typeof balasan === "string") && balasan.length === 0)
    ? null
    : balasan;

/**
 * The place template: null and the failure marker are failures; any other reply, a list or a
 * message, says that the place was made.
 */
export function templatDibuat(balasan: unknown): boolean {
  return balasan !== null && balasan !== GAGAL;
}
