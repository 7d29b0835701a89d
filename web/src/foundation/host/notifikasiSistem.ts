// System notifications through the notification plugin, shown only while they are permitted.
import { denganBatas } from "../helpers/batasWaktu";
import { invoke } from "./jembatan";

/** How long the plugin may take to say whether notifications are permitted. */
export const BATAS_IZIN_NOTIFIKASI = 3_000;

/**
 * Whether notifications are permitted: the page's own permission once it is decided, else the
 * plugin's answer. No answer in time, or a failed query, counts as not permitted.
 */
export async function notifikasiDiizinkan(): Promise<boolean> {
  const izin = typeof Notification === "undefined" ? "default" : Notification.permission;
  if (izin === "granted") return true;
  if (izin === "denied") return false;
  return (await denganBatas(invoke<unknown>("plugin:notification|is_permission_granted"), BATAS_IZIN_NOTIFIKASI)) === true;
}

/** Shows a notification titled `judul` when notifications are permitted; never rejects. */
export async function tampilkanNotifikasiSistem(judul: string): Promise<void> {
  if (!(await notifikasiDiizinkan())) return;
  await invoke("plugin:notification|notify", { options: { title: judul } }).catch(() => undefined);
}
