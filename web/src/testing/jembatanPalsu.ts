// A stand-in for the host's bridge in unit tests: records every call and answers each command
// through the handler that the test registered for it.
import {
  pasangJembatan,
  type Argumen,
  type InfoOs,
  type Jembatan,
  type OpsiPanggil,
  type Pelepas,
  type Pengaturan,
} from "../foundation/host/jembatan";
import { aturUlangPenyimpanan } from "../foundation/host/penyimpanan";

export type Penangan = (args: Argumen) => unknown;

export interface Panggilan {
  cmd: string;
  args: Argumen;
}

export class JembatanPalsu implements Jembatan {
  readonly panggilan: Panggilan[] = [];
  os: InfoOs = {
    platform: "linux",
    arch: "x86_64",
    family: "unix",
    type: "linux",
    version: "6.1.0",
    locale: "id-ID",
    exe_extension: "",
  };
  settings: Pengaturan = {
    alamatServer: "https://127.0.0.1:8443",
    alamatGambar: "https://127.0.0.1:8444",
    alamatSitus: "https://127.0.0.1:8443",
    versi: "0.4.3",
  };
  private readonly penangan = new Map<string, Penangan>();
  private readonly pendengar = new Map<string, Set<(payload: unknown) => void>>();

  /** Answers `cmd` with what `handler` returns (a value, a promise, or a throw = rejection). */
  tangani(cmd: string, handler: Penangan): this {
    this.penangan.set(cmd, handler);
    return this;
  }

  /** The arguments of every call of `cmd`, in call order. */
  argumen(cmd: string): Argumen[] {
    return this.panggilan.filter((p) => p.cmd === cmd).map((p) => p.args);
  }

  /** The command names called, in order. */
  perintah(): string[] {
    return this.panggilan.map((p) => p.cmd);
  }

  /** Delivers a host event to every listener of `event`. */
  kirimEvent(event: string, payload: unknown): void {
    for (const h of [...(this.pendengar.get(event) ?? [])]) h(payload);
  }

  jumlahPendengar(event: string): number {
    return this.pendengar.get(event)?.size ?? 0;
  }

  /** Like the host: a call with `after` is made once `after` has settled well, never when it fails. */
  invoke(cmd: string, args?: Argumen, opsi?: OpsiPanggil): Promise<unknown> {
    return opsi?.after ? opsi.after.then(() => this.jawab(cmd, args)) : this.jawab(cmd, args);
  }

  private jawab(cmd: string, args?: Argumen): Promise<unknown> {
    const a = args ?? {};
    this.panggilan.push({ cmd, args: a });
    const h = this.penangan.get(cmd);
    if (!h) return Promise.reject(new Error(`unhandled command ${cmd}`));
    try {
      return Promise.resolve(h(a));
    } catch (e) {
      return Promise.reject(e instanceof Error ? e : new Error(String(e)));
    }
  }

  listen(event: string, handler: (payload: unknown) => void): Promise<Pelepas> {
    let set = this.pendengar.get(event);
    if (!set) this.pendengar.set(event, (set = new Set()));
    const s = set;
    const h = (p: unknown) => handler(p);
    s.add(h);
    return Promise.resolve(() => void s.delete(h));
  }

  convertFileSrc(path: string): string {
    return "asset://localhost/" + encodeURIComponent(path);
  }
}

/** Installs a new fake bridge (and forgets the page's open store handle). */
export function pasangJembatanPalsu(
  opsi: { os?: Partial<InfoOs>; settings?: Partial<Pengaturan> } = {},
): JembatanPalsu {
  const palsu = new JembatanPalsu();
  palsu.os = { ...palsu.os, ...opsi.os };
  palsu.settings = { ...palsu.settings, ...opsi.settings };
  aturUlangPenyimpanan();
  pasangJembatan(palsu);
  return palsu;
}
