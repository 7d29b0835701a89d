// The receipt step after a sale: the receipt bytes go to the printer chosen on the printer page.
import { invoke } from "../foundation/host/jembatan";
import { bacaKunci } from "../foundation/host/penyimpanan";

/** What the printer plugin's `kirim` takes: the port's address and the bytes to write. */
export interface MuatanKirim {
  alamat: string;
  data: unknown;
}

/** Hands one receipt to the printer plugin; a failed call is passed on unchanged. */
export function kirimKePerangkat(muatan: MuatanKirim): Promise<unknown> {
  return invoke("plugin:portiva|kirim", { muatan });
}

/**
 * Reads the chosen printer (`MesinCetak`) anew and, when one is chosen, sends `struk` to it.
 * Best effort: nothing is sent without a printer, and no failure reaches the caller.
 */
export async function kirimStruk(struk: unknown): Promise<void> {
  try {
    const alamat = await bacaKunci({ kunci: "MesinCetak" });
    if (alamat === "") return;
    await kirimKePerangkat({ alamat, data: struk });
  } catch {
    // A receipt that could not be printed shows nothing; the sale is recorded either way.
  }
}
