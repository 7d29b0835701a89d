// The printer plugin's listing and (on mobile platforms) permission commands.
import { invoke } from "../foundation/host/jembatan";

export interface Perangkat {
  nama: string;
  alamat: string;
}

/** The host's answer to the port listing. */
export interface JawabanDaftarPerangkat {
  data: Perangkat[];
}

function bidangBluetooth(jawaban: unknown): string {
  const nilai = typeof jawaban === "object" && jawaban !== null ? (jawaban as { bluetooth?: unknown }).bluetooth : undefined;
  return typeof nilai === "string" ? nilai : "";
}

/** The permission state as the plugin reports it ("granted" once allowed). Mobile only. */
export async function cekIzinPerangkat(): Promise<string> {
  return bidangBluetooth(await invoke("plugin:portiva|check_permissions"));
}

/** Asks the user for access to the devices; gives the resulting permission state. Mobile only. */
export async function mintaIzinPerangkat(): Promise<string> {
  return bidangBluetooth(await invoke("plugin:portiva|request_permissions"));
}

function perangkatSah(p: unknown): p is Perangkat {
  if (typeof p !== "object" || p === null) return false;
  const r = p as Record<string, unknown>;
  return typeof r.nama === "string" && typeof r.alamat === "string";
}

/** The machine's serial ports, as the host lists them; an answer of another shape is an error. */
export async function daftarPerangkat(): Promise<JawabanDaftarPerangkat> {
  const jawaban: unknown = await invoke("plugin:portiva|daftar_perangkat");
  const data = typeof jawaban === "object" && jawaban !== null ? (jawaban as { data?: unknown }).data : undefined;
  if (!Array.isArray(data) || !data.every(perangkatSah)) {
    throw new Error("the device list has an unknown shape");
  }
  return jawaban as JawabanDaftarPerangkat;
}
