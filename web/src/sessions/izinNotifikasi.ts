// Makes sure the system has been asked for permission to show notifications. Never rejects: a
// service that fails, or a query that gets no answer, lets the caller go on.
import { denganBatas } from "../foundation/helpers/batasWaktu";
import { invoke } from "../foundation/host/jembatan";

/** How long the permission query may take before the start page goes on without it. */
export const BATAS_TANYA_IZIN = 5_000;

export async function pastikanIzinNotifikasi(): Promise<void> {
  const diizinkan = await denganBatas(invoke<unknown>("plugin:notification|is_permission_granted"), BATAS_TANYA_IZIN);
  // No answer is not a refusal: without a service there is nobody to ask.
  if (diizinkan === undefined || diizinkan === true) return;
  // A prompt left open holds the start page for as long as it stays open.
  await invoke("plugin:notification|request_permission").catch(() => undefined);
}
