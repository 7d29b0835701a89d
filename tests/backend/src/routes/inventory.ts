// /marvoki/manajemen/: suppliers, raw materials and stock transactions.
import { perluNama, rekamanTempat, tempatMilik } from "../access.ts";
import { newId } from "../ids.ts";
import type { Satuan } from "../model.ts";
import { SATUAN_HARGA, STATUS_UMUM, TIPE_TRANSAKSI, UNITS } from "../model.ts";
import type { Routes } from "../route.ts";
import { nothing, ok, refuse } from "../route.ts";
import { array, int, obj, satuan, text } from "../shape.ts";
import { unitName, wholeAmount } from "../store.ts";
import { listRead, recordWrite, singleRead } from "./records.ts";

const stockLine = obj({ ni: text, harga: int, satuan, jumlah: int });
type StockLine = { ni: string; harga: number; satuan: Satuan; jumlah: number };

export const penyesuaianShape = obj({ harga: int, satuan: text, jumlah: int });

/** Refuses a unit whose name its dimension does not list. */
function knownUnit(satuan: Satuan, what: string): void {
  const [dim] = Object.keys(satuan);
  if (!dim || !Object.hasOwn(UNITS, dim) || !Object.hasOwn(UNITS[dim], satuan[dim])) refuse(`Satuan ${what} tidak valid`);
}

const stockEntry = (r: { sku: string; nama: string; satuan: Satuan; stok: number }, harga: number) =>
  ({ sku: r.sku, nama: r.nama, harga, satuan: r.satuan, stok: r.stok });

export const inventoryRoutes: Routes = {
  "/marvoki/manajemen/unduh-penyedia": listRead((s) => s.penyedia),
  "/marvoki/manajemen/unduh-satu-penyedia": singleRead((s) => s.penyedia, "Penyedia"),
  "/marvoki/manajemen/unggah-penyedia": recordWrite((s) => s.penyedia, "Penyedia", obj({
    ni: text, "ni-tempat-usaha": text, nama: text, deskripsi: text, "alamat-surel": text,
    "nomor-telepon": text, "detail-alamat": text, tipe: text,
  }), (p) => {
    if (p.nama === "") refuse("Nama tidak boleh kosong");
    if (p.tipe !== "" && !STATUS_UMUM.includes(p.tipe)) refuse("Status penyedia tidak valid");
  }),

  "/marvoki/manajemen/unduh-bahan-baku": listRead((s) => s.bahanBaku),
  "/marvoki/manajemen/unduh-satu-bahan-baku": singleRead((s) => s.bahanBaku, "Bahan baku"),
  "/marvoki/manajemen/unggah-bahan-baku": recordWrite((s) => s.bahanBaku, "Bahan baku", obj({
    ni: text, "ni-tempat-usaha": text, "relasi-penyedia": array(text), sku: text, nama: text, deskripsi: text,
    harga: int, satuan, stok: int, "stok-minimum": int, lokasi: text, "kode-batang": text,
    "kode-cepat-tanggap": text, tipe: text,
  }), (p, { ctx, place: t, old }) => {
    perluNama(p.nama, 3, "Nama tidak boleh kurang dari 3 karakter");
    if (p.harga <= 0) refuse("Harga tidak boleh kosong");
    knownUnit(p.satuan, "bahan baku");
    if (p.stok < 0) refuse("Stok tidak boleh kurang dari 0");
    if (p.tipe !== "None" && !STATUS_UMUM.includes(p.tipe)) refuse("Status bahan baku tidak valid");
    for (const id of p["relasi-penyedia"]) {
      if (ctx.store.penyedia.get(id)?.["ni-tempat-usaha"] !== t.ni) refuse("Penyedia tidak ditemukan");
    }
    // A new unit must still take every recipe's amount as a whole number, or a sale would leave a fraction.
    for (const produk of old ? ctx.store.milikTempat(ctx.store.produk, t.ni) : []) {
      const recipe = [...produk["relasi-bahan-baku"], ...produk["relasi-varian-bahan-baku"].flatMap((v) => v["relasi-bahan-baku"])];
      if (recipe.some((r) => r.ni === old!.ni && wholeAmount(r.konten.jumlah, r.konten.satuan, p.satuan) === null)) {
        refuse(`Jumlah bahan baku pada resep ${produk.nama} harus berupa bilangan bulat dalam satuan ${unitName(p.satuan)}`);
      }
    }
  }),

  "/marvoki/manajemen/unduh-transaksi-stok": {
    payload: text,
    handle(ctx) {
      const s = ctx.store;
      const t = tempatMilik(ctx, ctx.payload);
      const penyedia = s.milikTempat(s.penyedia, t.ni)
        .map((p) => ({ nama: p.nama, "alamat-surel": p["alamat-surel"], "nomor-telepon": p["nomor-telepon"] }));
      const produk = s.milikTempat(s.produk, t.ni).map((p) => stockEntry(p, p["harga-jual"]));
      const bahan = s.milikTempat(s.bahanBaku, t.ni).map((b) => stockEntry(b, b.harga));
      if (!penyedia.length && !produk.length && !bahan.length) return nothing();
      return ok([{ penyedia, produk, "bahan-baku": bahan }]);
    },
  },

  "/marvoki/manajemen/unduh-satu-transaksi-stok": {
    payload: obj({ "ni-tempat-usaha": text, "ni-penyedia": text }),
    handle(ctx) {
      const s = ctx.store;
      const p = ctx.payload as { "ni-tempat-usaha": string; "ni-penyedia": string };
      const t = tempatMilik(ctx, p["ni-tempat-usaha"]);
      rekamanTempat(s.penyedia, p["ni-penyedia"], t.ni, "Penyedia");
      const from = (r: { "relasi-penyedia": string[] }) => p["ni-penyedia"] === "" || r["relasi-penyedia"].includes(p["ni-penyedia"]);
      const item = (r: { ni: string; nama: string; stok: number; satuan: Satuan }) =>
        ({ ni: r.ni, nama: r.nama, stok: r.stok, satuan: r.satuan });
      const produk = s.milikTempat(s.produk, t.ni).filter(from).map(item);
      const bahan = s.milikTempat(s.bahanBaku, t.ni).filter(from).map(item);
      return ok([{ produk: produk.length ? produk : null, "bahan-baku": bahan.length ? bahan : null }]);
    },
  },

  "/marvoki/manajemen/unggah-transaksi-stok": {
    payload: obj({
      "ni-tempat-usaha": text, "ni-sesi": text, "ni-penyedia": text, "tipe-transaksi": text,
      diskon: penyesuaianShape, "ni-pajak": array(text), produk: array(stockLine), "bahan-baku": array(stockLine),
    }),
    handle(ctx) {
      const s = ctx.store;
      const p = ctx.payload as { "ni-tempat-usaha": string; "ni-sesi": string; "ni-penyedia": string;
        "tipe-transaksi": string; diskon: { harga: number; satuan: string; jumlah: number }; "ni-pajak": string[];
        produk: StockLine[]; "bahan-baku": StockLine[] };
      const t = tempatMilik(ctx, p["ni-tempat-usaha"]);
      const sesi = s.sesi.get(p["ni-sesi"]);
      if (!sesi || sesi["ni-tempat-usaha"] !== t.ni || sesi.selesai !== null) refuse("Sesi tidak valid");
      rekamanTempat(s.penyedia, p["ni-penyedia"], t.ni, "Penyedia");
      if (!TIPE_TRANSAKSI.includes(p["tipe-transaksi"])) refuse("Tipe transaksi tidak valid");
      if (!SATUAN_HARGA.includes(p.diskon.satuan)) refuse("Satuan diskon tidak valid");
      if (p.diskon.harga !== 0 || p.diskon.jumlah !== 0) refuse("Diskon tidak tersedia untuk transaksi stok");
      if (p["ni-pajak"].length) refuse("Pajak tidak ditemukan");
      if (!p.produk.length && !p["bahan-baku"].length) refuse("Belum ada transaksi");
      const sign = p["tipe-transaksi"] === "Beli" ? 1 : -1;
      const resolve = <T extends { nama: string; satuan: Satuan; stok: number; "ni-tempat-usaha": string }>(m: Map<string, T>, l: StockLine, what: string) => {
        const r = m.get(l.ni);
        if (!r || r["ni-tempat-usaha"] !== t.ni) refuse(`${what} tidak ditemukan`);
        if (l.harga <= 0) refuse("Harga tidak boleh kosong");
        if (l.jumlah <= 0) refuse("Jumlah tidak boleh kosong");
        if (Object.keys(l.satuan)[0] !== Object.keys(r.satuan)[0]) refuse(`Satuan ${what.toLowerCase()} tidak sesuai`);
        knownUnit(l.satuan, what.toLowerCase());
        return r;
      };
      // Check every line, and what an outgoing transaction leaves, before changing any stock.
      const changes = [
        ...p.produk.map((l) => ({ r: resolve(s.produk, l, "Produk"), l })),
        ...p["bahan-baku"].map((l) => ({ r: resolve(s.bahanBaku, l, "Bahan baku"), l })),
      ].map(({ r, l }) => {
        const amount = wholeAmount(l.jumlah, l.satuan, r.satuan);
        if (amount === null) refuse(`Jumlah ${r.nama} harus berupa bilangan bulat dalam satuan ${unitName(r.satuan)}`);
        return { r, delta: sign * amount };
      });
      const after = new Map<object, number>();
      for (const { r, delta } of changes) after.set(r, (after.get(r) ?? r.stok) + delta);
      for (const { r } of changes) if ((after.get(r) ?? 0) < 0) refuse(`Stok ${r.nama} tidak mencukupi`);
      for (const { r, delta } of changes) r.stok += delta;
      const ni = newId();
      s.transaksiStok.push({ ni, "ni-tempat-usaha": t.ni, "ni-sesi": sesi.ni, "ni-penyedia": p["ni-penyedia"],
        "tipe-transaksi": p["tipe-transaksi"], waktu: ctx.now.getTime(), produk: p.produk, "bahan-baku": p["bahan-baku"] });
      return ok([ni]);
    },
  },
};
