// /marvoki/manajemen/: categories, variant groups and products.
import { perluNama, rekamanTempat, tempatMilik } from "../access.ts";
import { newId } from "../ids.ts";
import type { Kelompok, Produk } from "../model.ts";
import { STATUS_UMUM } from "../model.ts";
import { gambarShape, storeSentPicture } from "../picture.ts";
import type { Ctx, Route, Routes } from "../route.ts";
import { ok, refuse } from "../route.ts";
import { array, int, nullable, obj, satuan, text } from "../shape.ts";
import type { Store } from "../store.ts";
import { unitName, wholeAmount } from "../store.ts";
import { listRead, recordWrite, singleRead } from "./records.ts";

const groupShape = obj({
  ni: text, "ni-tempat-usaha": text, nama: text,
  sub: array(obj({ ni: nullable(text), nama: text })), dihapus: array(text),
});

interface SentGroup {
  ni: string;
  "ni-tempat-usaha": string;
  nama: string;
  sub: { ni: string | null; nama: string }[];
  dihapus: string[];
}

/** Takes the removed sub-entries out of the place's products (a removed option leaves its prices and recipes). */
type Unlink = (s: Store, place: string, removed: Set<string>) => void;

const unlinkCategories: Unlink = (s, place, removed) => {
  for (const p of s.milikTempat(s.produk, place)) {
    p["relasi-kategori-produk"] = p["relasi-kategori-produk"].filter((ni) => !removed.has(ni));
  }
};

const unlinkOptions: Unlink = (s, place, removed) => {
  for (const p of s.milikTempat(s.produk, place)) {
    p["relasi-varian"] = p["relasi-varian"].filter((r) => r["ni-varian"] === null || !removed.has(r.ni));
    p["relasi-varian-bahan-baku"] = p["relasi-varian-bahan-baku"].filter((v) => !removed.has(v.ni));
  }
};

function groupWrite(table: (s: Store) => Map<string, Kelompok>,
                    what: { nama: string; sub: string; min: number; unlink: Unlink }): Route {
  return {
    payload: groupShape,
    handle(ctx) {
      const p = ctx.payload as SentGroup;
      const t = tempatMilik(ctx, p["ni-tempat-usaha"]);
      const old = rekamanTempat(table(ctx.store), p.ni, t.ni, what.nama);
      // Names are taken as typed: only an empty one is refused (a name of blanks passes).
      if (p.nama === "") refuse(`Nama ${what.nama.toLowerCase()} tidak boleh kosong`);
      if (p.sub.length < what.min) refuse(`Jumlah pilihan ${what.nama.toLowerCase()} tidak boleh kurang dari ${what.min}`);
      const known = new Set(old?.sub.map((s) => s.ni) ?? []);
      const sent = new Set<string>();
      for (const s of p.sub) {
        if (s.nama === "") refuse(`Nama ${what.sub.toLowerCase()} tidak boleh kosong`);
        if (s.ni !== null && !known.has(s.ni)) refuse(`${what.sub} tidak ditemukan`);
        if (s.ni !== null && sent.has(s.ni)) refuse(`${what.sub} terkirim dua kali`);
        if (s.ni !== null) sent.add(s.ni);
      }
      for (const d of p.dihapus) {
        if (d !== "" && !known.has(d)) refuse(`${what.sub} yang dihapus tidak ditemukan`);
        if (d !== "" && sent.has(d)) refuse(`${what.sub} yang dihapus masih ada`);
      }
      // Every saved sub-entry is either sent again or named as removed: nothing goes unnoticed.
      const removed = new Set(p.dihapus.filter((d) => d !== ""));
      for (const ni of known) if (!sent.has(ni) && !removed.has(ni)) refuse(`${what.sub} tidak dikirim dan tidak dihapus`);
      const ni = old?.ni ?? newId();
      table(ctx.store).set(ni, {
        ni, "ni-tempat-usaha": t.ni, nama: p.nama,
        sub: p.sub.map((s) => ({ ni: s.ni ?? newId(), nama: s.nama })),
      });
      if (removed.size) what.unlink(ctx.store, t.ni, removed);
      return ok([ni]);
    },
  };
}

const relasiBahanBaku = array(obj({ ni: text, konten: obj({ satuan, jumlah: int }) }));

const productShape = obj({
  ni: text, "ni-tempat-usaha": text,
  "relasi-kategori-produk": array(text), "relasi-penyedia": array(text),
  "relasi-varian": array(obj({ ni: text, "ni-varian": nullable(text), konten: obj({ harga: int }) })),
  "relasi-bahan-baku": relasiBahanBaku,
  "relasi-varian-bahan-baku": array(obj({ ni: text, "relasi-bahan-baku": relasiBahanBaku })),
  sku: text, nama: text, deskripsi: text, "harga-modal": int, "harga-jual": int, satuan,
  "pembelian-minimum": int, stok: int, "stok-minimum": int, lokasi: text, gambar: gambarShape,
  "kode-batang": text, "kode-cepat-tanggap": text, "target-penjualan-harian": int, tipe: text,
});

function checkRelations(ctx: Ctx, p: Produk, place: string): void {
  const s = ctx.store;
  const categories = s.milikTempat(s.kategori, place).flatMap((k) => [k.ni, ...k.sub.map((x) => x.ni)]);
  for (const id of p["relasi-kategori-produk"]) if (!categories.includes(id)) refuse("Kategori produk tidak ditemukan");
  for (const id of p["relasi-penyedia"]) if (s.penyedia.get(id)?.["ni-tempat-usaha"] !== place) refuse("Penyedia tidak ditemukan");
  const groups = s.milikTempat(s.varian, place);
  const chosenOptions = new Set<string>();
  const entries = new Set<string>();
  for (const r of p["relasi-varian"]) {
    const key = `${r["ni-varian"] ?? ""}/${r.ni}`;
    if (entries.has(key)) refuse("Varian terpilih dua kali");
    entries.add(key);
    if (r["ni-varian"] === null) {
      if (!groups.some((g) => g.ni === r.ni)) refuse("Varian tidak ditemukan");
      if (r.konten.harga !== 0) refuse("Tambahan harga varian hanya untuk pilihan varian");
    } else {
      const g = groups.find((x) => x.ni === r["ni-varian"]);
      if (!g || !g.sub.some((o) => o.ni === r.ni)) refuse("Pilihan varian tidak ditemukan");
      if (r.konten.harga < 0) refuse("Tambahan harga varian tidak boleh kurang dari 0");
      chosenOptions.add(r.ni);
    }
  }
  const material = (id: string) => {
    const m = s.bahanBaku.get(id);
    if (!m || m["ni-tempat-usaha"] !== place) refuse("Bahan baku tidak ditemukan");
    return m;
  };
  const recipe = (rs: Produk["relasi-bahan-baku"]) => {
    for (const r of rs) {
      const m = material(r.ni);
      if (r.konten.jumlah <= 0) refuse("Jumlah bahan baku harus lebih dari 0");
      if (Object.keys(r.konten.satuan)[0] !== Object.keys(m.satuan)[0]) refuse(`Satuan bahan baku ${m.nama} tidak sesuai`);
      // Each sale takes the amount from the raw material's stock, which stays whole.
      if (wholeAmount(r.konten.jumlah, r.konten.satuan, m.satuan) === null) {
        refuse(`Jumlah bahan baku ${m.nama} harus berupa bilangan bulat dalam satuan ${unitName(m.satuan)}`);
      }
    }
  };
  recipe(p["relasi-bahan-baku"]);
  for (const v of p["relasi-varian-bahan-baku"]) {
    if (!chosenOptions.has(v.ni)) refuse("Pilihan varian untuk bahan baku tidak dipilih");
    if (v["relasi-bahan-baku"].length === 0) refuse("Tidak ada bahan baku yang dipilih");
    recipe(v["relasi-bahan-baku"]);
  }
}

export const catalogueRoutes: Routes = {
  "/marvoki/manajemen/unduh-kategori-produk": listRead((s) => s.kategori),
  "/marvoki/manajemen/unduh-satu-kategori-produk": singleRead((s) => s.kategori, "Kategori produk"),
  "/marvoki/manajemen/unggah-kategori-produk": groupWrite((s) => s.kategori,
    { nama: "Kategori produk", sub: "Sub kategori", min: 0, unlink: unlinkCategories }),
  "/marvoki/manajemen/unduh-varian": listRead((s) => s.varian),
  "/marvoki/manajemen/unduh-satu-varian": singleRead((s) => s.varian, "Varian"),
  "/marvoki/manajemen/unggah-varian": groupWrite((s) => s.varian,
    { nama: "Varian", sub: "Sub varian", min: 2, unlink: unlinkOptions }),
  "/marvoki/manajemen/unduh-produk": listRead((s) => s.produk),
  "/marvoki/manajemen/unduh-satu-produk": singleRead((s) => s.produk, "Produk"),
  "/marvoki/manajemen/unggah-produk": recordWrite((s) => s.produk, "Produk", productShape, (p, { ctx, place }) => {
    perluNama(p.nama, 3, "Nama tidak boleh kurang dari 3 karakter");
    if (p["harga-modal"] <= 0) refuse("Harga modal tidak boleh kosong");
    if (p["harga-jual"] <= 0) refuse("Harga jual tidak boleh kosong");
    if (p["pembelian-minimum"] <= 0) refuse("Pembelian minimum tidak boleh kurang dari 1");
    if (p.stok < 0) refuse("Stok tidak boleh kurang dari 0");
    if (p["stok-minimum"] < 0) refuse("Stok minimum tidak boleh kurang dari 0");
    if (p.tipe !== "None" && !STATUS_UMUM.includes(p.tipe)) refuse("Status produk tidak valid");
    checkRelations(ctx, p, place.ni);
  }, (p, ctx) => ({ ...p, gambar: storeSentPicture(ctx.store, p.gambar) })), // the sent PNG goes to the picture server
};
