// The admin check of the start page and the first-admin prompt: whether the signed-in account
// has its admin for this product.
import { bacaSesiAkun } from "../foundation/host/penyimpanan";
import { Alamat } from "../server/alamat";
import type { ArgumenApi } from "../server/panggilApi";

export const ADMIN_PRODUK = "Marvoki";

/** The check for the stored account; it is sent without one too, `ni` then left out. */
export async function permintaanCekAdmin(): Promise<ArgumenApi> {
  const { ni } = await bacaSesiAkun().catch(() => ({ ni: undefined }));
  const muatan = ni === undefined ? { "admin-produk": ADMIN_PRODUK } : { ni, "admin-produk": ADMIN_PRODUK };
  return { alamat: Alamat.akun.cekAdmin, muatan };
}
