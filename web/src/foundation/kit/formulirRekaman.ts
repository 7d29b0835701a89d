// The edit form of one record: its id from the route's `?ni`, the record read behind the logo,
// the checks in their order, the write, and the one step back. A screen gives its record's
// paths, its values, its reader, its checks and its payload; `HalamanFormulir` draws the rest.
import { useSearchParams } from "@solidjs/router";
import { createSignal, type Accessor } from "solid-js";
import { createStore, reconcile, unwrap, type SetStoreFunction } from "solid-js/store";
import type { AlamatRekaman } from "../../server/alamat";
import { GAGAL, panggilApi } from "../../server/panggilApi";
import {
  PESAN_KESALAHAN_SERVER,
  PESAN_SESI_TIDAK_VALID,
  pesanBalasan,
  ada,
  bacaSatu,
  type Pembaca,
  type Sumber,
} from "../../server/balasan";
import type { DataMemuat } from "./Memuat";
import { buatNotifikasi } from "../dialogs/Notifikasi";
import { bacaKunci, bacaNiAkun } from "../host/penyimpanan";
import { namaSatuan, type Satuan } from "./Satuan";
import { aksiTunggal, muatSumber, penjagaHalaman, type SumberDimuat } from "./sumber";

/** A check's answer that stops the save without a message (the user closed a dialog it opened). */
export const BATAL = Symbol("batal");

/** A check's answer: a message stops the save with a red toast; false, null or undefined pass. */
export type Masalah = string | false | null | undefined | typeof BATAL;

/** One check of the form's values; it may wait (read the store, ask for a PIN). */
export type Periksa<R> = (rekaman: R) => Masalah | Promise<Masalah>;

/**
 * A text's length as the checks count it: in characters, so that an emoji counts once and not as
 * the two UTF-16 units it takes.
 */
export function jumlahKarakter(teks: string): number {
  return [...teks].length;
}

/** The name check of the product and raw-material forms: at least 3 characters, blanks included. */
export const periksaNama: Periksa<{ nama: string }> = (r) =>
  jumlahKarakter(r.nama) < 3 && "Nama tidak boleh kurang dari 3 karakter";

/** The unit check of the product and raw-material forms: a unit without a name is none. */
export const periksaSatuan: Periksa<{ satuan: Satuan }> = (r) => namaSatuan(r.satuan) === "" && "Satuan tidak boleh kosong";

/** The stock check of the product and raw-material forms: 0 is a stock, below it is not. */
export const periksaStok: Periksa<{ stok: number }> = (r) => r.stok < 0 && "Stok tidak boleh kurang dari 0";

/** The check that opens every save: no stored account id answers "Sesi tidak valid". */
export const periksaSesi: Periksa<unknown> = async () =>
  (await bacaNiAkun().catch(() => undefined)) === undefined && PESAN_SESI_TIDAK_VALID;

/** Runs the checks in their order: the first message (or BATAL), or undefined when all pass. */
export async function masalahPertama<R>(periksa: readonly Periksa<R>[], rekaman: R): Promise<string | typeof BATAL | undefined> {
  for (const p of periksa) {
    const masalah = await p(rekaman);
    if (masalah === BATAL || masalah) return masalah;
  }
  return undefined;
}

/** Whose record it is: the id that the single read names it by and that the payload carries. */
export interface PemilikRekaman {
  /** The single read's field for the owner; default "ni-tempat-usaha" (a business place's own: "ni-akun"). */
  bidang?: string;
  ni: () => string | Promise<string>;
}

/** The usual owner: the stored business place ("" when none is stored). */
const TEMPAT_USAHA: PemilikRekaman = { ni: () => bacaKunci({ kunci: "NiTempatUsaha" }) };

interface OpsiFormulirUmum<R extends object> {
  /** The values of a new record (and the shape of the form's state). */
  awal: R;
  /** The id of the record to edit, "" for a new one; default: the route's query `ni`. */
  ni?: () => string;
  /** Whose record it is; default the stored business place. */
  pemilik?: PemilikRekaman;
  /** The checks, in their fixed order; the first message wins. */
  periksa: readonly Periksa<R>[];
  /** The payload of the write: the id ("" for a new record), the owner's id and the values. */
  muatan: (ni: string, pemilik: string, rekaman: R) => unknown;
  /** What a save that succeeded does; default one step back in the history. A failure it throws is the server-error toast. */
  selesai?: () => void | Promise<void>;
}

/** A form that edits the record its id names, or creates one. */
interface OpsiFormulirUbah<R extends object> extends OpsiFormulirUmum<R> {
  /** The record's paths: `satu` reads the record to edit, `simpan` writes it. */
  alamat: Pick<AlamatRekaman, "satu" | "simpan">;
  /** Reads the single read's first element into the values. */
  baca: (elemen: unknown) => R | undefined;
}

/** A form without a reader only creates: its id is "" and nothing is read, so it needs only the write's path. */
interface OpsiFormulirBuat<R extends object> extends OpsiFormulirUmum<R> {
  alamat: Pick<AlamatRekaman, "simpan">;
  baca?: undefined;
}

export type OpsiFormulir<R extends object> = OpsiFormulirUbah<R> | OpsiFormulirBuat<R>;

/** What a field takes to show one of the form's values and to write it back. */
export interface Ikatan<T> {
  readonly nilai: T;
  "atur-nilai": (nilai: T) => void;
}

export interface Formulir<R extends object> {
  /** The form's values, reactive; fields read them and write through `atur`. */
  rekaman: R;
  atur: SetStoreFunction<R>;
  /** A field's binding to one value, to spread into it: `<KolomIsian teks="Nama*" {...f.ikat("nama")} />`. */
  ikat: <K extends keyof R>(kunci: K) => Ikatan<R[K]>;
  ni: Accessor<string>;
  /** True for a new record (no id). */
  baru: Accessor<boolean>;
  /**
   * The state of the read, as `WadahData` shows it: undefined while the record is read, a text
   * when it failed (a failed, textual, empty or unreadable reply), true once the form can be used.
   */
  keadaan: Accessor<Sumber<true>>;
  /** The busy record of `TombolFormulir`: the spinner while a save runs, else null. */
  sibuk: Accessor<DataMemuat | null>;
  notifikasi: ReturnType<typeof buatNotifikasi>;
  /** Saves once per press: checks, sends, then a toast or `selesai`. Nothing while the read failed. */
  simpan: () => void;
  /** The form's submit handler (the button or Enter). */
  kirim: (e: Event) => void;
}

const LINGKARAN: DataMemuat = { tipe: "lingkaran" };

function niDariRute(): Accessor<string> {
  const [kueri] = useSearchParams();
  return () => {
    const ni = kueri.ni;
    return typeof ni === "string" ? ni : "";
  };
}

export function buatFormulirRekaman<R extends object>(opsi: OpsiFormulir<R>): Formulir<R> {
  // How the record to edit is read; none for a form that only creates.
  const bacaan = opsi.baca ? { alamat: opsi.alamat.satu, baca: opsi.baca } : undefined;
  // The id is taken once: the form edits the record it was opened for.
  const niAwal = bacaan ? (opsi.ni ?? niDariRute())() : "";
  const pemilik = opsi.pemilik ?? TEMPAT_USAHA;
  const [rekaman, atur] = createStore<R>(structuredClone(opsi.awal));
  const [sibuk, aturSibuk] = createSignal<DataMemuat | null>(null);
  const notifikasi = buatNotifikasi();
  const hidup = penjagaHalaman();

  const keadaan: Accessor<Sumber<true>> =
    niAwal === "" || !bacaan
      ? () => true
      : muatSumber(
          async () => ({ alamat: bacaan.alamat, muatan: { ni: niAwal, [pemilik.bidang ?? "ni-tempat-usaha"]: await pemilik.ni() } }),
          (balasan) => {
            const s = bacaSatu(bacaan.baca)(balasan);
            if (!ada(s)) return s === null ? GAGAL : s;
            atur(s);
            return true;
          },
        );

  const kirim = async (r: R) =>
    panggilApi({ alamat: opsi.alamat.simpan, muatan: await opsi.muatan(niAwal, await pemilik.ni(), r) });

  const gagal = (pesan: string) => {
    aturSibuk(null);
    if (hidup()) notifikasi.gagal(pesan);
  };

  const simpan = aksiTunggal(
    async () => {
      if (keadaan() !== true) return;
      aturSibuk(LINGKARAN);
      const masalah = await masalahPertama(opsi.periksa, rekaman);
      if (masalah === BATAL) return void aturSibuk(null);
      if (masalah !== undefined) return gagal(masalah);
      const pesan = pesanBalasan(await kirim(unwrap(rekaman)));
      if (pesan !== undefined) return gagal(pesan);
      aturSibuk(null);
      if (hidup()) await (opsi.selesai ?? (() => history.back()))();
    },
    () => gagal(PESAN_KESALAHAN_SERVER),
  );

  // A field's new value replaces the old one whole: the store would merge an object into the one
  // it holds (a unit of another dimension beside the old one; {} would clear nothing). The
  // setter's overloads cannot be named for one key of a generic record.
  const aturBidang = atur as unknown as (kunci: keyof R, nilai: unknown) => void;

  return {
    rekaman,
    atur,
    ikat: (kunci) => ({
      get nilai() {
        return rekaman[kunci];
      },
      "atur-nilai": (nilai) => aturBidang(kunci, reconcile(nilai)),
    }),
    ni: () => niAwal,
    baru: () => niAwal === "",
    keadaan,
    sibuk,
    notifikasi,
    simpan,
    kirim: (e) => {
      e.preventDefault();
      simpan();
    },
  };
}

/**
 * A list of the stored business place that a form reads once when it opens (a picker's or a
 * select's choices): a record made elsewhere meanwhile shows when the form is opened again.
 */
export function muatDaftarTempatUsaha<T>(alamat: string, baca: Pembaca<T>): SumberDimuat<T> {
  return muatSumber(async () => ({ alamat, muatan: await bacaKunci({ kunci: "NiTempatUsaha" }) }), baca);
}
