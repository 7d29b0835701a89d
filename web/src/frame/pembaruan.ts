// The silent update loop: check, download and install, restart. Nothing is ever shown, and a
// failing pass simply ends; the next one runs at its time.
import { invoke } from "../foundation/host/jembatan";
import { jenisPlatform } from "../foundation/host/perangkat";

export const JedaPembaruan = 240_000;

/** One update pass; it never rejects. */
export async function periksaPembaruan(): Promise<void> {
  try {
    const pembaruan = await invoke<unknown>("plugin:updater|check", {});
    if (typeof pembaruan !== "object" || pembaruan === null) return;
    const rid = (pembaruan as { rid?: unknown }).rid;
    if (typeof rid !== "number") return;
    await invoke("plugin:updater|download_and_install", { rid });
    await invoke("plugin:process|restart", {});
  } catch {
    // silent by design
  }
}

/**
 * On desktop platforms: one pass now and one every JedaPembaruan ms. A tick that finds the last
 * pass still running (a long download) starts none. Gives the function that stops the timer.
 */
export function mulaiPembaruanSenyap(): () => void {
  if (jenisPlatform() !== "desktop") return () => {};
  let berjalan = false;
  const jalankan = () => {
    if (berjalan) return;
    berjalan = true;
    void periksaPembaruan().then(() => {
      berjalan = false;
    });
  };
  jalankan();
  const pewaktu = setInterval(jalankan, JedaPembaruan);
  return () => clearInterval(pewaktu);
}
