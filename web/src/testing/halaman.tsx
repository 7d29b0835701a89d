// Test support for the pages: renders one page under the router at its path, with a
// stand-in for every other path, and the page's mount elements.
import { Route, Router, useLocation } from "@solidjs/router";
import { cleanup, fireEvent, render, screen } from "@solidjs/testing-library";
import type { Component } from "solid-js";
import { pasangJembatan } from "../foundation/host/jembatan";
import { pasangJembatanPalsu, type JembatanPalsu } from "./jembatanPalsu";
import { pasangPenyimpananPalsu } from "./penyimpananPalsu";

function Tujuan() {
  const lokasi = useLocation();
  return <p data-tujuan={lokasi.pathname + lokasi.search}>{"di " + lokasi.pathname}</p>;
}

/** Renders `halaman` at `alamat` (the path may carry a query). */
export function bukaHalaman(halaman: Component, alamat: string) {
  window.scrollTo = () => undefined; // the router scrolls on navigation; jsdom has no layout
  document.body.innerHTML = '<div id="jendela"></div><div id="memuat"></div><div id="notifikasi"></div>';
  window.history.replaceState(null, "", alamat);
  const jalur = alamat.split("?")[0] ?? alamat;
  const panjangAwal = window.history.length;
  const hasil = render(() => (
    <Router>
      <Route path={jalur} component={halaman} />
      <Route path="*" component={Tujuan} />
    </Router>
  ));
  return {
    ...hasil,
    /** The path now shown. */
    jalur: () => window.location.pathname,
    /** Entries added to the history since the page opened (0 after a replace). */
    entriBaru: () => window.history.length - panjangAwal,
  };
}

/** How long a test waits for what the page shows next: long enough for a busy machine. */
const BATAS_TUNGGU = 10_000;

/** `vi.waitFor` with a limit that holds on a busy machine (real timers). */
export function tunggu<T>(cek: () => T | Promise<T>): Promise<T> {
  return vi.waitFor(cek, { timeout: BATAS_TUNGGU, interval: 20 });
}

/** The element whose text is `teks`, once the page shows it (see tunggu). */
export function temukan(teks: string): Promise<HTMLElement> {
  return screen.findByText(teks, undefined, { timeout: BATAS_TUNGGU });
}

/** The text of the toast now shown, or null. */
export function teksNotifikasi(): string | null {
  return document.querySelector("#notifikasi [role=status]")?.textContent ?? null;
}

/**
 * What a test back end answers for one path: a body (status 200), null (204), GAGAL_API (no
 * connection), or the host's whole reply with another status or its Set-Cookie headers (`mentah`).
 */
export const GAGAL_API = Symbol("gagal");
export type BalasanUji = unknown;
export type PetaApi = Record<string, (muatan: unknown) => BalasanUji | Promise<BalasanUji>>;

/** The host's `api` reply as it is, before the page maps it: a status, a body and header pairs. */
export class BalasanMentah {
  constructor(
    readonly status: number,
    readonly body: unknown = "",
    readonly header: [string, string][] = [],
  ) {}
}

/** A reply with `status` (a 422 message, a 500, a 401 that ends the session…). */
export const mentah = (status: number, body?: unknown, header?: [string, string][]) =>
  new BalasanMentah(status, body, header);

/** Answers the host's `api` by path; a path without an entry fails like a broken connection. */
export function tanganiApi(palsu: JembatanPalsu, peta: PetaApi): void {
  palsu.tangani("api", async (a) => {
    const f = peta[String(a.alamat)];
    const body = f ? await f(a.muatan) : GAGAL_API;
    if (body === GAGAL_API) throw new Error("API tidak dapat diakses (1)");
    if (body instanceof BalasanMentah) return { status: body.status, header: body.header, body: body.body };
    return body === null ? { status: 204, header: [], body: "" } : { status: 200, header: [], body };
  });
}

/** The payloads sent to `alamat`, in order. */
export function muatanKe(palsu: JembatanPalsu, alamat: string): unknown[] {
  return palsu.argumen("api").filter((a) => a.alamat === alamat).map((a) => a.muatan);
}

/** Expects the payloads sent to `alamat` to be `harapan`, each record with its fields in that order. */
export function harapkanTerkirim(palsu: JembatanPalsu, alamat: string, harapan: unknown[]): void {
  expect(JSON.stringify(muatanKe(palsu, alamat))).toBe(JSON.stringify(harapan));
}

/**
 * Under fake timers: lets time pass in small steps until `cek` holds (the dialogs' in and out
 * animations run on the timers, so a dialog only leaves the page as time passes).
 */
export async function sampai(cek: () => void, batas = 5_000): Promise<void> {
  for (let t = 0; ; t += 50) {
    try {
      cek();
      return;
    } catch (e) {
      if (t >= batas) throw e;
      await vi.advanceTimersByTimeAsync(50);
    }
  }
}

/** Under fake timers: lets a dialog's in animation finish, as a person's first key press would. */
export const setelahAnimasi = () => vi.advanceTimersByTimeAsync(400);

/** Presses Escape as a person does: the key's release reaches the document. */
export const tekanEscape = (): void => void fireEvent.keyUp(document, { key: "Escape" });

/**
 * Ends a test that ran under fake timers: unmounts, lets the animation loop's pending frames run
 * (a frame left pending when the timers go back to real ones would stall the loop for the next
 * test), then restores the timers and the bridge.
 */
export async function akhiriUji(): Promise<void> {
  cleanup();
  await vi.advanceTimersByTimeAsync(2_000);
  vi.useRealTimers();
  pasangJembatan(undefined);
}

export interface OpsiBukaTampilan {
  /** The server's answers by path (see tanganiApi); a path without one fails like a broken connection. */
  api?: PetaApi;
  /** Store entries already in the file (default: a signed-in account and a chosen place). */
  kunci?: Record<string, string>;
  /** The path the view is shown at (default /utama); the router shows a stand-in for every other path. */
  alamat?: string;
}

/**
 * Opens one main-screen view (or any page) with a fresh fake bridge and store: `tampilan`
 * rendered at /utama, the server answered by path. Gives the bridge, the store and the render.
 *
 *   const { palsu } = bukaTampilan(() => <TampilanKategori ni-tempat-usaha="tu-1" />, {
 *     api: { [Alamat.manajemen.kategoriProduk.daftar]: () => [] },
 *   });
 */
export function bukaTampilan(tampilan: Component, opsi: OpsiBukaTampilan = {}) {
  const palsu = pasangJembatanPalsu();
  const toko = pasangPenyimpananPalsu(palsu, opsi.kunci ?? { Ni: "akun-1", NiTempatUsaha: "tu-1" });
  tanganiApi(palsu, opsi.api ?? {});
  const halaman = bukaHalaman(tampilan, opsi.alamat ?? "/utama");
  return { ...halaman, palsu, toko };
}
