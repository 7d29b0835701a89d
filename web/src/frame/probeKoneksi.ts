// The connectivity probe: a plain GET of the back-end server's base address by the page itself,
// at once and then at a fixed interval, each request on its own.
import { pengaturan } from "../foundation/host/jembatan";

export const JEDA_PROBE_MS = 8_000;

/** The base address when it is an http(s) address; anything else is never requested. */
function alamatProbe(): string | undefined {
  const alamat = pengaturan().alamatServer;
  try {
    const url = new URL(alamat);
    return url.protocol === "https:" || url.protocol === "http:" ? url.href : undefined;
  } catch {
    return undefined;
  }
}

/**
 * Starts probing. `atur` gets true for a reply with status 200 and false for a request that
 * fails; any other status leaves the flag alone. Gives the function that stops the probe; a
 * reply that arrives after it is dropped.
 */
export function mulaiProbeKoneksi(atur: (tersambung: boolean) => void, jeda = JEDA_PROBE_MS): () => void {
  let berhenti = false;
  const probe = () => {
    const alamat = alamatProbe();
    if (alamat === undefined) {
      atur(false);
      return;
    }
    // No cache: a stored copy of an earlier reply says nothing about the server now.
    let balasan: Promise<Response>;
    try {
      balasan = fetch(alamat, { method: "GET", cache: "no-store", credentials: "omit" });
    } catch (e) {
      balasan = Promise.reject(e);
    }
    balasan.then(
      (r) => {
        if (!berhenti && r.status === 200) atur(true);
      },
      () => {
        if (!berhenti) atur(false);
      },
    );
  };
  probe();
  const timer = setInterval(probe, jeda);
  return () => {
    berhenti = true;
    clearInterval(timer);
  };
}
