// An in-memory store behind a fake bridge, shaped like the host's store commands: entries in
// memory, a "file" text written only on save, protected values kept there only as ciphertext.
import type { JembatanPalsu } from "./jembatanPalsu";

export interface Entri {
  value: unknown;
  lindungi?: boolean;
}

export interface PenyimpananPalsu {
  /** The entries in memory, as the page set them. */
  entri: Map<string, Entri>;
  /** The store file's text after the last save ("" before any). */
  berkas(): string;
  /** How many saves reached the store. */
  jumlahSimpan(): number;
}

const RID = 7;

function sandikan(teks: string): string {
  return "enc:" + [...teks].reverse().map((c) => c.codePointAt(0)?.toString(16)).join(".");
}

function ridSah(args: Record<string, unknown>): void {
  if (args.rid !== RID) throw new Error(`resource id ${String(args.rid)} is invalid`);
}

function kunci(args: Record<string, unknown>): string {
  if (typeof args.key !== "string") throw new Error("invalid args `key` for command `get`");
  return args.key;
}

/** Answers plugin:store|load/get/set/delete/save/has on `palsu`; `awal` are entries already in the file. */
export function pasangPenyimpananPalsu(
  palsu: JembatanPalsu,
  awal: Record<string, string> = {},
): PenyimpananPalsu {
  const entri = new Map<string, Entri>(
    Object.entries(awal).map(([k, v]) => [k, { value: { value: v } }]),
  );
  let berkas = "";
  let simpan = 0;
  palsu
    .tangani("plugin:store|load", () => RID)
    .tangani("plugin:store|get", (a) => {
      ridSah(a);
      const e = entri.get(kunci(a));
      if (!e) return [null, false];
      return [e.lindungi ? { value: (e.value as { value: string }).value } : e.value, true];
    })
    .tangani("plugin:store|has", (a) => (ridSah(a), entri.has(kunci(a))))
    .tangani("plugin:store|set", (a) => {
      ridSah(a);
      const v = a.value as { value?: unknown; lindungi?: unknown } | null;
      const lindungi = v?.lindungi === true;
      entri.set(kunci(a), lindungi ? { value: { value: v?.value }, lindungi } : { value: v });
      return null;
    })
    .tangani("plugin:store|delete", (a) => (ridSah(a), entri.delete(kunci(a))))
    .tangani("plugin:store|save", (a) => {
      ridSah(a);
      const isi: Record<string, unknown> = {};
      for (const [k, e] of entri) {
        isi[k] = e.lindungi ? { sandi: sandikan(String((e.value as { value: unknown }).value)) } : e.value;
      }
      berkas = JSON.stringify(isi);
      simpan += 1;
      return null;
    });
  return { entri, berkas: () => berkas, jumlahSimpan: () => simpan };
}
