// /modul/marvoki/: sessions, the place template and profile, the daily number and the fixed lists.
import { akunSendiri, tempatMilik } from "../access.ts";
import { newId } from "../ids.ts";
import { SATUAN_HARGA, STATUS_UMUM, TIPE_PENGGUNA, TIPE_TRANSAKSI, UNITS } from "../model.ts";
import type { Ctx, Route, Routes } from "../route.ts";
import { nothing, ok, refuse } from "../route.ts";
import { int, nul, nullable, obj, text } from "../shape.ts";
import { makePng } from "../png.ts";
import { startOfDay } from "../time.ts";
import { placeRead } from "./records.ts";

const pinFields = { ni: text, "ni-tempat-usaha": text, "nama-pengguna": text, pin: text, tipe: text };

interface PinCheck {
  ni: string;
  "ni-tempat-usaha": string;
  "nama-pengguna": string;
  pin: string;
  tipe: string;
}

/** Checks who is opening a session; gives the user's id and name. */
function verifyUser(ctx: Ctx, p: PinCheck): { ni: string; nama: string } {
  tempatMilik(ctx, p["ni-tempat-usaha"]);
  if (p.pin === "") refuse("Pin tidak boleh kosong");
  if (p.tipe === "Admin") {
    akunSendiri(ctx, p.ni);
    const admin = ctx.akun.admin;
    if (!admin) refuse("Admin belum dibuat");
    if (admin.nama !== p["nama-pengguna"]) refuse("Nama pengguna admin salah");
    if (admin.pin !== p.pin) refuse("PIN salah");
    return { ni: ctx.akun.ni, nama: admin.nama };
  }
  if (p.tipe !== "Kasir") refuse("Tipe pengguna tidak valid");
  const e = ctx.store.pegawai.get(p.ni);
  if (!e || e["ni-tempat-usaha"] !== p["ni-tempat-usaha"]) refuse("Pegawai tidak ditemukan");
  if (e.pin !== p.pin) refuse("PIN salah");
  return { ni: e.ni, nama: e["nama-pengguna"] };
}

const fixedList = (items: unknown[]): Route => ({ payload: "none", handle: () => ok(items) });

export const modulRoutes: Routes = {
  "/modul/marvoki/verifikasi-pin-pengguna": {
    payload: obj(pinFields),
    handle(ctx) {
      verifyUser(ctx, ctx.payload as PinCheck);
      return nothing();
    },
  },

  "/modul/marvoki/unggah-sesi-mulai": {
    payload: obj({ ...pinFields, perangkat: text, "ni-jadwal": nullable(text), mulai: int, "uang-tunai": int, catatan: nul }),
    handle(ctx) {
      const p = ctx.payload as PinCheck & { perangkat: string; "ni-jadwal": string | null; mulai: number; "uang-tunai": number };
      const user = verifyUser(ctx, p);
      if (p.tipe === "Admin" && p["ni-jadwal"] !== null) refuse("Sesi admin tidak memakai jadwal");
      if (p.tipe === "Kasir") {
        if (p["ni-jadwal"] === null) refuse("Jadwal tidak valid");
        const j = p["ni-jadwal"] === "" ? null : ctx.store.jadwal.get(p["ni-jadwal"]);
        if (j === undefined || (j && j["ni-tempat-usaha"] !== p["ni-tempat-usaha"])) refuse("Jadwal tidak ditemukan");
      }
      if (p.perangkat.trim() === "") refuse("Perangkat tidak valid");
      const ni = newId();
      ctx.store.sesi.set(ni, {
        ni, "ni-tempat-usaha": p["ni-tempat-usaha"], "ni-pengguna": user.ni, "nama-pengguna": user.nama,
        tipe: p.tipe as "Admin" | "Kasir", perangkat: p.perangkat, "ni-jadwal": p["ni-jadwal"], mulai: p.mulai,
        "uang-tunai": p["uang-tunai"], selesai: null, "uang-tunai-akhir": null,
      });
      return ok([ni]);
    },
  },

  "/modul/marvoki/unggah-sesi-selesai": {
    payload: obj({ ni: text, "ni-tempat-usaha": text, selesai: int, "uang-tunai": int, catatan: nul }),
    handle(ctx) {
      const p = ctx.payload as { ni: string; "ni-tempat-usaha": string; selesai: number; "uang-tunai": number };
      tempatMilik(ctx, p["ni-tempat-usaha"]);
      const s = ctx.store.sesi.get(p.ni);
      if (!s || s["ni-tempat-usaha"] !== p["ni-tempat-usaha"]) refuse("Sesi tidak ditemukan");
      if (s.selesai !== null) refuse("Sesi sudah diakhiri");
      s.selesai = p.selesai;
      s["uang-tunai-akhir"] = p["uang-tunai"];
      return nothing();
    },
  },

  "/modul/marvoki/buat-templat-tempat-usaha": {
    payload: text,
    handle(ctx) {
      akunSendiri(ctx, ctx.payload);
      const seedPlace = ctx.store.tempatSeed();
      const ni = newId();
      ctx.store.tempatUsaha.set(ni, {
        ni, "ni-akun": ctx.akun.ni, "ni-wilayah": seedPlace["ni-wilayah"], nama: "Toko Contoh",
        deskripsi: "Tempat usaha dari templat", "alamat-surel": ctx.akun.surel, "nomor-telepon": "",
        "detail-alamat": "", tipe: "Aktif",
        gambar: { sumber: ctx.store.simpanGambar(makePng(128, [60, 140, 90])), deskripsi: "templat.png" },
      });
      return ok([ni]);
    },
  },

  "/modul/marvoki/unduh-nama-dan-deskripsi-tempat-usaha": placeRead((t) => ({ nama: t.nama, deskripsi: t.deskripsi })),

  "/modul/marvoki/unduh-nomor-transaksi-harian": {
    payload: text,
    handle(ctx) {
      const t = tempatMilik(ctx, ctx.payload);
      const from = startOfDay(ctx.now).getTime();
      const today = ctx.store.penjualan.filter((s) => s["ni-tempat-usaha"] === t.ni && s.waktu >= from);
      return ok([today.length + 1]);
    },
  },

  "/modul/marvoki/unduh-status-umum": fixedList(STATUS_UMUM),
  "/modul/marvoki/unduh-satuan-harga": fixedList(SATUAN_HARGA),
  "/modul/marvoki/unduh-tipe-pengguna": fixedList(TIPE_PENGGUNA),
  "/modul/marvoki/unduh-tipe-transaksi": fixedList(TIPE_TRANSAKSI),
  "/modul/marvoki/unduh-satuan": fixedList(Object.keys(UNITS).map((d) => ({ [d]: d }))),
  "/modul/marvoki/unduh-satuan-jumlah": fixedList(Object.keys(UNITS.Jumlah)),
  "/modul/marvoki/unduh-satuan-berat": fixedList(Object.keys(UNITS.Berat)),
  "/modul/marvoki/unduh-satuan-volume": fixedList(Object.keys(UNITS.Volume)),
  "/modul/marvoki/unduh-satuan-panjang": fixedList(Object.keys(UNITS.Panjang)),
};
