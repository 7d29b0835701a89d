// /modul/akun/: login, and the product's admin of the account.
import { akunSendiri } from "../access.ts";
import type { Routes } from "../route.ts";
import { message, nothing, ok, refuse } from "../route.ts";
import { nullable, obj, optional, text } from "../shape.ts";

const PRODUK = "Marvoki";

export const akunRoutes: Routes = {
  "/modul/akun/masuk-akun": {
    open: true,
    payload: obj({
      layanan: text,
      "nama-akun-atau-alamat-surel": text,
      "kata-sandi": text,
      "kunci-masuk": nullable(text),
    }),
    handle(ctx) {
      const p = ctx.payload as Record<string, string | null>;
      if (p.layanan !== PRODUK) return message("Layanan tidak dikenal");
      const all = [...ctx.store.akun.values()];
      let found;
      if (p["kunci-masuk"] !== null) {
        found = all.find((a) => a.kunciMasuk.includes(p["kunci-masuk"] as string));
        if (!found) return message("Kunci masuk tidak valid atau sudah kedaluwarsa");
      } else {
        const who = (p["nama-akun-atau-alamat-surel"] as string).trim().toLowerCase();
        found = all.find((a) => a.nama.toLowerCase() === who || a.surel.toLowerCase() === who);
        if (!found) return nothing(); // no such account
        if (found.sandi !== p["kata-sandi"]) return message("Kata sandi salah");
      }
      return { status: 200, json: [{ ni: found.ni, nama: found.nama }], cookies: ctx.sessions.open(found.ni) };
    },
  },

  "/modul/akun/cek-admin-produk": {
    payload: obj({ ni: optional(text), "admin-produk": text }),
    handle(ctx) {
      const p = ctx.payload as { ni?: string; "admin-produk": string };
      if (p["admin-produk"] !== PRODUK) return message("Produk tidak dikenal");
      akunSendiri(ctx, p.ni);
      const admin = ctx.akun.admin;
      return admin ? ok([{ "nama-pengguna": admin.nama }]) : nothing();
    },
  },

  "/modul/akun/unggah-admin-produk-terbaru": {
    payload: obj({ ni: text, "admin-produk": text, "nama-pengguna": text, pin: text }),
    handle(ctx) {
      const p = ctx.payload as Record<string, string>;
      if (p["admin-produk"] !== PRODUK) return message("Produk tidak dikenal");
      akunSendiri(ctx, p.ni);
      if (p["nama-pengguna"] === "") refuse("Nama pengguna tidak boleh kosong");
      if (!/^[0-9]{1,6}$/.test(p.pin)) refuse("PIN harus berupa 1 sampai 6 angka");
      ctx.akun.admin = { nama: p["nama-pengguna"], pin: p.pin };
      return ok([{ ni: ctx.akun.ni }]);
    },
  },
};
