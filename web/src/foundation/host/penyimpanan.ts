// The device-local key-value store (json.json) and the session's key sets. Every screen reaches
// the store only through the helpers below. Secret values (the remembered password and the
// login cookies) go to the host marked for protection, so the file never holds their clear text.
import { createSignal } from "solid-js";
import { invoke } from "./jembatan";

/** The store's key names, in their fixed order; the cookie keys are outside this list. */
export const KunciPenyimpanan = [
  "NiPerangkat",
  "PosisiNavigasi",
  "Ni",
  "NiTempatUsaha",
  "NiPengguna",
  "TipePengguna",
  "NamaAkunAtauAlamatSurel",
  "KataSandi",
  "NiSesi",
  "MesinCetak",
] as const;

export type NamaKunci = (typeof KunciPenyimpanan)[number];

/** Keys that a cash-register session's end deletes. */
export const KunciAkhiriSesi: readonly NamaKunci[] = [
  "NiPengguna",
  "TipePengguna",
  "PosisiNavigasi",
  "NiSesi",
];

/** Keys that logging the account out on this device deletes. */
export const KunciKeluarkanAkun: readonly NamaKunci[] = [
  "Ni",
  "NiTempatUsaha",
  "NiPengguna",
  "TipePengguna",
  "NiSesi",
];

export interface EntriKunci {
  kunci: string;
  nilai: string;
  /** Forces protection; the password and every unlisted (cookie) key are protected anyway. */
  lindungi?: boolean;
}

const BERKAS = "json.json";
const KUNCI_BIASA: ReadonlySet<string> = new Set(KunciPenyimpanan.filter((k) => k !== "KataSandi"));

let terbuka: Promise<number> | undefined;

/** What the user is told once when the host can keep secrets only until the program closes. */
export const PESAN_RAHASIA_SEMENTARA = "Login tidak akan diingat setelah aplikasi ditutup";

// The host answers a protected `set` with "memori" when the system keeps no key for it (no
// keyring): the value then lives only as long as the program runs.
const [rahasiaSementara, aturRahasiaSementara] = createSignal(false);

/** True once a protected value could be kept only in memory, for this run. */
export { rahasiaSementara };

/** The one open handle of json.json (its resource id), opened on first use and kept. */
export function penyimpanan(): Promise<number> {
  terbuka ??= invoke<unknown>("plugin:store|load", {
    path: BERKAS,
    options: { autoSave: false, defaults: {} },
  }).then((rid) => {
    if (typeof rid !== "number") throw new Error("store did not give a resource id");
    return rid;
  });
  return terbuka;
}

/** Forgets the open handle, so that the next helper opens the store again (tests only). */
export function aturUlangPenyimpanan(): void {
  terbuka = undefined;
  aturRahasiaSementara(false);
}

function rahasia(e: EntriKunci): boolean {
  return e.lindungi === true || !KUNCI_BIASA.has(e.kunci);
}

/** The text of an entry as the store answers `get`, or undefined when there is none. */
async function baca(kunci: string): Promise<string | undefined> {
  const rid = await penyimpanan();
  const jawaban = await invoke<unknown>("plugin:store|get", { rid, key: kunci });
  if (!Array.isArray(jawaban) || jawaban[1] !== true) return undefined;
  const entri: unknown = jawaban[0];
  if (typeof entri !== "object" || entri === null) return undefined;
  const nilai = (entri as { value?: unknown }).value;
  return typeof nilai === "string" ? nilai : undefined;
}

/** Sets each entry in order, then saves once. A later entry for the same key wins. */
export async function simpanKunci(entri: readonly EntriKunci[]): Promise<void> {
  const rid = await penyimpanan();
  for (const e of entri) {
    const value = rahasia(e) ? { value: e.nilai, lindungi: true } : { value: e.nilai };
    const jawaban = await invoke<unknown>("plugin:store|set", { rid, key: e.kunci, value });
    if (jawaban === "memori") aturRahasiaSementara(true);
  }
  await invoke("plugin:store|save", { rid });
}

/** The text stored under `kunci`; an empty text when the key has no entry. */
export async function bacaKunci({ kunci }: { kunci: string }): Promise<string> {
  return (await baca(kunci)) ?? "";
}

/** Deletes each key in order (a missing key is no error), then saves once. */
export async function hapusKunci({ kunci }: { kunci: readonly string[] }): Promise<void> {
  const rid = await penyimpanan();
  for (const k of kunci) await invoke("plugin:store|delete", { rid, key: k });
  await invoke("plugin:store|save", { rid });
}

/** The signed-in account: `ni` is absent (not empty) when `Ni` has no entry. */
export async function bacaSesiAkun(): Promise<{ ni?: string }> {
  const ni = await baca("Ni");
  return ni === undefined ? {} : { ni };
}

/** The stored account id (an empty one is stored too), or undefined when `Ni` has no entry. */
export async function bacaNiAkun(): Promise<string | undefined> {
  return (await bacaSesiAkun()).ni;
}

/** Ends the cash-register session on this device. */
export function akhiriSesi(): Promise<void> {
  return hapusKunci({ kunci: KunciAkhiriSesi });
}

/** Logs the account out on this device; the cookies and the device id stay. */
export function keluarkanAkun(): Promise<void> {
  return hapusKunci({ kunci: KunciKeluarkanAkun });
}
