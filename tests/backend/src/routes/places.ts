// /marvoki/manajemen/: business places and the region tree.
import { akunSendiri, tempatMilik } from "../access.ts";
import { newId } from "../ids.ts";
import { STATUS_UMUM } from "../model.ts";
import { gambarShape, storeSentPicture } from "../picture.ts";
import type { Routes } from "../route.ts";
import { list, ok, refuse } from "../route.ts";
import { obj, text } from "../shape.ts";
import { placeRead } from "./records.ts";

export const placeRoutes: Routes = {
  "/marvoki/manajemen/unduh-tempat-usaha": {
    payload: text,
    handle(ctx) {
      akunSendiri(ctx, ctx.payload);
      const mine = [...ctx.store.tempatUsaha.values()].filter((t) => t["ni-akun"] === ctx.akun.ni);
      return list(mine.map((t) => ({ ni: t.ni, nama: t.nama, gambar: t.gambar })));
    },
  },

  "/marvoki/manajemen/unduh-satu-tempat-usaha": placeRead((t, ctx) => {
    const [prov = "", kab = "", kec = ""] = ctx.store.leluhurWilayah(t["ni-wilayah"]);
    return { ...t, "ni-provinsi": prov, "ni-kabupaten-atau-kota": kab, "ni-kecamatan": kec };
  }),

  "/marvoki/manajemen/unggah-tempat-usaha": {
    payload: obj({
      ni: text, "ni-akun": text, "ni-wilayah": text, nama: text, deskripsi: text, "alamat-surel": text,
      "nomor-telepon": text, "detail-alamat": text, gambar: gambarShape, tipe: text,
    }),
    handle(ctx) {
      const p = ctx.payload as Record<string, string> & { gambar: { sumber: string; deskripsi: string } | null };
      akunSendiri(ctx, p["ni-akun"]);
      if (p.ni !== "") tempatMilik(ctx, p.ni);
      // The place form counts its name in UTF-16 units, blanks included.
      if (p.nama.length < 3) refuse("Nama tempat usaha minimum 3 karakter");
      if (p["alamat-surel"] === "") refuse("Alamat surel tidak boleh kosong");
      const village = ctx.store.wilayah.get(p["ni-wilayah"]);
      if (!village || ctx.store.leluhurWilayah(village.ni).length !== 3) {
        refuse("Alamat belum lengkap (Provinsi sampai ke Kelurahan atau Desa)");
      }
      if (p.tipe !== "None" && !STATUS_UMUM.includes(p.tipe)) refuse("Status tempat usaha tidak valid");
      const ni = p.ni || newId();
      ctx.store.tempatUsaha.set(ni, {
        ni, "ni-akun": ctx.akun.ni, "ni-wilayah": p["ni-wilayah"], nama: p.nama, deskripsi: p.deskripsi,
        "alamat-surel": p["alamat-surel"], "nomor-telepon": p["nomor-telepon"], "detail-alamat": p["detail-alamat"],
        gambar: storeSentPicture(ctx.store, p.gambar), tipe: p.tipe,
      });
      return ok([ni]);
    },
  },

  "/marvoki/manajemen/unduh-wilayah": {
    payload: text,
    handle(ctx) {
      return list(ctx.store.anakWilayah(ctx.payload as string).map((w) => ({ ni: w.ni, nama: w.nama })));
    },
  },
};
