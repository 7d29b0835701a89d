// Loading a screen's data: one helper on Solid's createResource that calls the server, reads
// the reply through its record reader and gives `WadahData` its four states; the guard against
// work that finishes after its page was closed; and the once-per-press guard of sending actions.
import { createResource, createSignal, getOwner, onCleanup, type Accessor } from "solid-js";
import { GAGAL, panggilApi, type ArgumenApi } from "../../server/panggilApi";
import type { Pembaca, Sumber } from "../../server/balasan";

export type { Sumber } from "../../server/balasan";

/** What to ask the server: a path and its payload; undefined or false while it cannot be asked. */
export type Permintaan = ArgumenApi | undefined | false;

export interface SumberDimuat<T> extends Accessor<Sumber<T>> {
  /** Asks again; the view shows its loading state until the new reply is in. */
  muatUlang(): void;
}

/**
 * Loads one resource: `permintaan` gives the request (it may wait for store values: return a
 * promise), `baca` checks the reply's shape and maps it. The value is undefined while loading
 * (also while the request is not ready, and again on every new load), a text on failure, null
 * for nothing, else the data; nothing here ever rejects. `permintaan` is tracked: when the
 * signals it reads (before its first `await`) change, the resource loads again. A view that
 * must read once passes plain values (a prop copied at creation).
 *
 *   const kategori = muatSumber(() => ({ alamat: Alamat.manajemen.kategoriProduk.daftar, muatan: ni }), bacaDaftarKategori);
 *   <WadahData res={kategori}>{(daftar) => …}</WadahData>
 */
export function muatSumber<T>(
  permintaan: () => Permintaan | Promise<Permintaan>,
  baca: Pembaca<T>,
): SumberDimuat<T> {
  const ambil = async (p: Permintaan | Promise<Permintaan>): Promise<Sumber<T>> => {
    try {
      const argumen = await p;
      if (!argumen) return undefined;
      return baca(await panggilApi(argumen));
    } catch {
      return GAGAL;
    }
  };
  const [nilai, { refetch }] = createResource(permintaan, ambil);
  const baca_ = (() => (nilai.loading ? undefined : nilai())) as SumberDimuat<T>;
  baca_.muatUlang = () => void refetch();
  return baca_;
}

/**
 * True while the component that called it is on the page: work that finishes after its page
 * was closed (a reply, a store read) checks it before it navigates or shows anything.
 */
export function penjagaHalaman(): Accessor<boolean> {
  let hidup = true;
  if (getOwner()) onCleanup(() => (hidup = false));
  return () => hidup;
}

export interface Aksi<A extends unknown[]> {
  /** Runs the action unless it is already running: a second press while it runs does nothing. */
  (...argumen: A): void;
  /** True while the action runs. */
  berjalan: Accessor<boolean>;
}

/**
 * A sending action (pay, open or end a session, save) that runs once per press: calls made
 * while it is still running are dropped. A failure it throws goes to `gagal` when given.
 */
export function aksiTunggal<A extends unknown[]>(
  fungsi: (...argumen: A) => Promise<unknown> | unknown,
  gagal?: (e: unknown) => void,
): Aksi<A> {
  const [berjalan, aturBerjalan] = createSignal(false);
  let sedang = false;
  const aksi = ((...argumen: A) => {
    if (sedang) return;
    sedang = true;
    aturBerjalan(true);
    const selesai = () => {
      sedang = false;
      aturBerjalan(false);
    };
    let hasil: unknown;
    try {
      hasil = fungsi(...argumen);
    } catch (e) {
      hasil = Promise.reject(e);
    }
    Promise.resolve(hasil)
      .catch((e: unknown) => gagal?.(e))
      .finally(selesai);
  }) as Aksi<A>;
  aksi.berjalan = berjalan;
  return aksi;
}
