// The device id sent at session start, the platform kind and the application's version.
import { infoOs, invoke } from "./jembatan";
import { bacaKunci, simpanKunci } from "./penyimpanan";

export type JenisPlatformTeks = "mobile" | "desktop";

function uuidAcak(): string {
  if (typeof crypto.randomUUID === "function") return crypto.randomUUID();
  const b = crypto.getRandomValues(new Uint8Array(16));
  b[6] = ((b[6] ?? 0) & 0x0f) | 0x40;
  b[8] = ((b[8] ?? 0) & 0x3f) | 0x80;
  const h = [...b].map((x) => x.toString(16).padStart(2, "0")).join("");
  return `${h.slice(0, 8)}-${h.slice(8, 12)}-${h.slice(12, 16)}-${h.slice(16, 20)}-${h.slice(20)}`;
}

async function buatKodePerangkat(): Promise<string> {
  let akhiran = await bacaKunci({ kunci: "NiPerangkat" });
  if (akhiran === "") {
    akhiran = uuidAcak();
    await simpanKunci([{ kunci: "NiPerangkat", nilai: akhiran }]);
  }
  const os = infoOs();
  return `${os.platform}-${os.arch}-${akhiran}`;
}

let berjalan: Promise<string> | undefined;

/** Platform, architecture and the device suffix (made once, kept in NiPerangkat). */
export function kodePerangkat(): Promise<string> {
  // Calls that overlap share one reading, so that a fresh device never makes two suffixes.
  berjalan ??= buatKodePerangkat().finally(() => {
    berjalan = undefined;
  });
  return berjalan;
}

/** "mobile" on Android and iOS, "desktop" everywhere else. */
export function jenisPlatform(): JenisPlatformTeks {
  const p = infoOs().platform;
  return p === "android" || p === "ios" ? "mobile" : "desktop";
}

/** The application's version, as the host reports it. */
export async function versiAplikasi(): Promise<string> {
  const versi = await invoke<unknown>("plugin:app|version");
  if (typeof versi !== "string") throw new Error("the host gave no version text");
  return versi;
}

/** The version line that the login page and the information view show. */
export function teksVersi(versi: string): string {
  return `Marvoki v${versi}`;
}
