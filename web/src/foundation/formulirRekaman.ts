// The edit form of one record: its id from the route's `?ni`, the record read behind the logo,
// the checks in their order, the send, and the one step back. A screen gives only its values,
// its checks and its write; `HalamanFormulir` draws the rest.
import { useSearchParams } from "@solidjs/router";
import { createSignal, type Accessor } from "solid-js";
import { createStore, unwrap, type SetStoreFunction } from "solid-js/store";
import type { AlamatRekaman } from "../server/alamat";
import { GAGAL, type ArgumenApi } from "../server/panggilApi";
import {
  PESAN_KESALAHAN_SERVER,
  PESAN_SESI_TIDAK_VALID,
  PesanBalasan,
  ada,
  bacaSatu,
  type Sumber,
} from "../server/balasan";
import type { DataMemuat } from "./Memuat";
import { buatNotifikasi } from "./Notifikasi";
import { BacaKunci, NiAkun } from "./penyimpanan";
import { aksiTunggal, muatSumber, penjagaHalaman, type Permintaan } from "./sumber";

/** A check's answer that stops the save without a message (the user closed a dialog it opened). */
export const BATAL = Symbol("batal");

/** A check's answer: a message stops the save with a red toast; false, null or undefined pass. */
export type Masalah = string | false | null | undefined | typeof BATAL;

/** One check of the form's values; it may wait (read the store, ask for a PIN). */
export type Periksa<R> = (rekaman: R) => Masalah | Promise<Masalah>;

/**
 * The single read of a management record, for `baca.permintaan`: {ni, ni-tempat-usaha} with the
 * stored business place ("" when none is stored).
 */
export function permintaanSatu(alamat: AlamatRekaman): (ni: string) => Promise<ArgumenApi> {
  return async (ni) => ({ alamat: alamat.satu, muatan: { ni, "ni-tempat-usaha": await BacaKunci({ kunci: "NiTempatUsaha" }) } });
}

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

/** The check that opens every save: no stored account id answers "Sesi tidak valid". */
export const periksaSesi: Periksa<unknown> = async () =>
  (await NiAkun().catch(() => undefined)) === undefined && PESAN_SESI_TIDAK_VALID;

export interface OpsiFormulir<R extends object> {
  /** The values of a new record (and the shape of the form's state). */
  awal: R;
  /** The id of the record to edit, "" for a new one; default: the route's query `ni`. */
  ni?: () => string;
  /** How the record to edit is read: the single read's request, and its first element read into the values. */
  baca?: {
    permintaan: (ni: string) => Permintaan | Promise<Permintaan>;
    rekaman: (elemen: unknown) => R | undefined;
  };
  /** The checks, in their fixed order; the first message wins. */
  periksa: readonly Periksa<R>[];
  /** Sends the values (with the id, "" for a new record) and gives the server's reply. */
  kirim: (rekaman: R, ni: string) => Promise<unknown>;
  /** What a save that succeeded does; default one step back in the history. */
  selesai?: () => void;
}

export interface Formulir<R extends object> {
  /** The form's values, reactive; fields read them and write through `atur`. */
  rekaman: R;
  atur: SetStoreFunction<R>;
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
  const ni = opsi.ni ?? niDariRute();
  // The id is taken once: the form edits the record it was opened for.
  const niAwal = ni();
  const [rekaman, atur] = createStore<R>(structuredClone(opsi.awal));
  const [sibuk, aturSibuk] = createSignal<DataMemuat | null>(null);
  const notifikasi = buatNotifikasi();
  const hidup = penjagaHalaman();

  const baca = opsi.baca;
  const keadaan: Accessor<Sumber<true>> =
    niAwal === "" || !baca
      ? () => true
      : muatSumber(
          () => baca.permintaan(niAwal),
          (balasan) => {
            const s = bacaSatu(baca.rekaman)(balasan);
            if (!ada(s)) return s === null ? GAGAL : s;
            atur(s);
            return true;
          },
        );

  const gagal = (pesan: string) => {
    aturSibuk(null);
    if (hidup()) notifikasi.gagal(pesan);
  };

  const simpan = aksiTunggal(
    async () => {
      if (keadaan() !== true) return;
      aturSibuk(LINGKARAN);
      for (const periksa of opsi.periksa) {
        const masalah = await periksa(rekaman);
        if (masalah === BATAL) return void aturSibuk(null);
        if (masalah) return gagal(masalah);
      }
      const pesan = PesanBalasan(await opsi.kirim(unwrap(rekaman), niAwal));
      if (pesan !== undefined) return gagal(pesan);
      aturSibuk(null);
      if (hidup()) (opsi.selesai ?? (() => history.back()))();
    },
    () => gagal(PESAN_KESALAHAN_SERVER),
  );

  return {
    rekaman,
    atur,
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
