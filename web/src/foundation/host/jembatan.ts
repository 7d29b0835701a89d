// The page's one road to the host. Every other module reaches the host through these functions;
// tests replace the bridge with pasangJembatan.

export type Argumen = Record<string, unknown>;
export type Pelepas = () => void;

/**
 * How a call is made. `after`: the call sends its bytes at once but is made only once `after`
 * has settled well (and not at all when it fails), so that the parts of one file travel while
 * the host writes the part before them, and are still written in order.
 */
export interface OpsiPanggil {
  after?: Promise<unknown>;
}

export interface InfoOs {
  platform: string;
  arch: string;
  family: string;
  type: string;
  version: string;
  locale: string | null;
  exe_extension: string;
}

export interface Pengaturan {
  alamatServer: string;
  alamatGambar: string;
  /** The maker's web site base address. */
  alamatSitus: string;
  versi: string;
}

/** What the host places in the page as window.__MARVOKI__. */
export interface Jembatan {
  invoke(cmd: string, args?: Argumen, opsi?: OpsiPanggil): Promise<unknown>;
  listen(event: string, handler: (payload: unknown) => void): Promise<Pelepas>;
  convertFileSrc(path: string): string;
  os: InfoOs;
  settings: Pengaturan;
}

declare global {
  interface Window {
    __MARVOKI__?: Jembatan;
  }
}

let pengganti: Jembatan | undefined;

function jembatan(): Jembatan | undefined {
  if (pengganti) return pengganti;
  return typeof window === "undefined" ? undefined : window.__MARVOKI__;
}

/** Replaces the host's bridge (tests); `undefined` goes back to window.__MARVOKI__. */
export function pasangJembatan(impl: Jembatan | undefined): void {
  pengganti = impl;
}

function teks(nilai: unknown): string {
  return typeof nilai === "string" ? nilai : "";
}

function galat(e: unknown): Error {
  return e instanceof Error ? e : new Error(String(e));
}

/** Calls a host command. Rejects with an Error carrying the host's text. */
export function invoke<T = unknown>(cmd: string, args?: Argumen, opsi?: OpsiPanggil): Promise<T> {
  const j = jembatan();
  if (!j) return Promise.reject(new Error("host bridge unavailable"));
  try {
    const hasil =
      opsi !== undefined ? j.invoke(cmd, args ?? {}, opsi) : args === undefined ? j.invoke(cmd) : j.invoke(cmd, args);
    return Promise.resolve(hasil).catch((e: unknown) => {
      throw galat(e);
    }) as Promise<T>;
  } catch (e) {
    return Promise.reject(galat(e));
  }
}

/** Listens to a host event; the promise gives the function that stops listening. */
export function listen(event: string, handler: (payload: unknown) => void): Promise<Pelepas> {
  const j = jembatan();
  if (!j) return Promise.reject(new Error("host bridge unavailable"));
  try {
    return Promise.resolve(j.listen(event, handler));
  } catch (e) {
    return Promise.reject(galat(e));
  }
}

/** The asset-protocol address of an absolute file path. */
export function convertFileSrc(path: string): string {
  const j = jembatan();
  if (j) return j.convertFileSrc(path);
  return "asset://localhost/" + encodeURIComponent(path);
}

/** An object the host placed in the page; an empty one where it gave none. */
function objekHost(o: unknown): Partial<Record<string, unknown>> {
  return typeof o === "object" && o !== null ? o : {};
}

/** The named fields of a host object as texts; "" for each that is not one. */
function teksBidang<K extends string>(o: Partial<Record<K, unknown>>, nama: readonly K[]): Record<K, string> {
  return Object.fromEntries(nama.map((n) => [n, teks(o[n])])) as Record<K, string>;
}

/** The OS facts the host placed in the page; empty texts where it gave none. */
export function infoOs(): InfoOs {
  const os = objekHost(jembatan()?.os);
  return {
    ...teksBidang(os, ["platform", "arch", "family", "type", "version", "exe_extension"]),
    locale: typeof os.locale === "string" ? os.locale : null,
  };
}

/** The compiled-in settings the page needs; empty texts where the host gave none. */
export function pengaturan(): Pengaturan {
  return teksBidang(objekHost(jembatan()?.settings), ["alamatServer", "alamatGambar", "alamatSitus", "versi"]);
}
