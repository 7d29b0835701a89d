// The device id sent at session start, the platform kind and the application's version.
import { infoOs, invoke } from "./jembatan";
import { BacaKunci, SimpanKunci } from "./penyimpanan";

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
  let akhiran = await BacaKunci({ kunci: "NiPerangkat" });
  if (akhiran === "") {
    akhiran = uuidAcak();
    await SimpanKunci([{ kunci: "NiPerangkat", nilai: akhiran }]);
  }
  const os = infoOs();
  return `${os.platform}-${os.arch}-${akhiran}`;
}

let berjalan: Promise<string> | undefined;

/** Platform, architecture and the device suffix (made once, kept in NiPerangkat). */
export function KodePerangkat(): Promise<string> {
  // Calls that overlap share one reading, so that a fresh device never makes two suffixes.
  berjalan ??= buatKodePerangkat().finally(() => {
    berjalan = undefined;
  });
  return berjalan;
}

/** "mobile" on Android and iOS, "desktop" everywhere else. */
export function JenisPlatform(): JenisPlatformTeks {
  const p = infoOs().platform;
  return p === "android" || p === "ios" ? "mobile" : "desktop";
}

/** The application's version, as the host reports it. */
export async function VersiAplikasi(): Promise<string> {
  const versi = await invoke<unknown>("plugin:app|version");
  if (typeof versi !== "string") throw new Error("the host gave no version text");
  return versi;
}
