// /marvoki/utama/: the signed-in user, the cashier's catalogue and stock, the sale, the summary,
// the sales history and the report archive.
import { tempatMilik } from "../access.ts";
import { newId } from "../ids.ts";
import type { Penjualan } from "../model.ts";
import { penyesuaianShape } from "./inventory.ts";
import { receipt } from "../receipt.ts";
import type { Routes } from "../route.ts";
import { message, nothing, ok, refuse } from "../route.ts";
import type { Penyesuaian, SentLine } from "../sale.ts";
import { adjustment, priceLine, takeStock } from "../sale.ts";
import { array, int, nullable, num, obj, satuan, text } from "../shape.ts";
import { unitFactor } from "../store.ts";
import { startOfDay } from "../time.ts";
import { reportArchive, reportRange } from "../report.ts";
import { historyEntry, summary } from "../figures.ts";

const saleShape = obj({
  "ni-tempat-usaha": text, "ni-sesi": text, "tipe-pesanan": nullable(text), "nama-pemesan": text,
  "metode-pembayaran": obj({ tipe: text, bank: text }),
  "pertukaran-tunai": obj({ diterima: int, kembalian: num }),
  "ni-kupon": text, diskon: penyesuaianShape, layanan: penyesuaianShape, "ni-pajak": array(text),
  "detail-transaksi": array(obj({ ni: text, varian: array(text), satuan, jumlah: int })),
});

interface SentSale {
  "ni-tempat-usaha": string;
  "ni-sesi": string;
  "tipe-pesanan": string | null;
  "nama-pemesan": string;
  "metode-pembayaran": { tipe: string; bank: string };
  "pertukaran-tunai": { diterima: number; kembalian: number };
  "ni-kupon": string;
  diskon: Penyesuaian;
  layanan: Penyesuaian;
  "ni-pajak": string[];
  "detail-transaksi": SentLine[];
}

export const utamaRoutes: Routes = {
  "/marvoki/utama/unduh-pengguna": {
    payload: obj({ ni: text, tipe: text }),
    handle(ctx) {
      const p = ctx.payload as { ni: string; tipe: string };
      if (p.tipe === "Admin" && p.ni === ctx.akun.ni && ctx.akun.admin) {
        return ok([{ tipe: "Admin", "nama-pengguna": ctx.akun.admin.nama }]);
      }
      const e = ctx.store.pegawai.get(p.ni);
      const place = e && ctx.store.tempatUsaha.get(e["ni-tempat-usaha"]);
      if (p.tipe === "Kasir" && place && place["ni-akun"] === ctx.akun.ni) {
        return ok([{ tipe: "Kasir", "nama-pengguna": e["nama-pengguna"] }]);
      }
      return message("Pengguna tidak ditemukan");
    },
  },

  "/marvoki/utama/unduh-etalase": {
    payload: text,
    handle(ctx) {
      const s = ctx.store;
      const t = tempatMilik(ctx, ctx.payload);
      const perUnit = (r: { ni: string; konten: { satuan: Record<string, string>; jumlah: number } }) => {
        const m = s.bahanBaku.get(r.ni);
        return r.konten.jumlah * (m ? unitFactor(r.konten.satuan, m.satuan) : 1);
      };
      const produk = s.milikTempat(s.produk, t.ni).filter((p) => p.tipe !== "Nonaktif").map((p) => ({
        ni: p.ni, nama: p.nama, harga: p["harga-jual"], satuan: p.satuan, "pembelian-minimum": p["pembelian-minimum"],
        gambar: p.gambar,
        "relasi-kategori-produk": p["relasi-kategori-produk"].map((ni) => ({ ni })),
        "relasi-varian": p["relasi-varian"].map((r) => ({ ni: r.ni, harga: r.konten.harga })),
        "relasi-bahan-baku": p["relasi-bahan-baku"].map((r) => ({ ni: r.ni, jumlah: perUnit(r) })),
        "relasi-varian-bahan-baku": p["relasi-varian-bahan-baku"].flatMap((v) =>
          v["relasi-bahan-baku"].map((r) => ({ "ni-varian": v.ni, "ni-bahan-baku": r.ni, jumlah: perUnit(r) }))),
      }));
      const groups = (m: typeof s.kategori) => s.milikTempat(m, t.ni).map((g) => ({ ni: g.ni, nama: g.nama, sub: g.sub }));
      return ok([{ "kategori-produk": groups(s.kategori), produk, varian: groups(s.varian) }]);
    },
  },

  "/marvoki/utama/unduh-stok-produk-dan-bahan-baku-etalase": {
    payload: text,
    handle(ctx) {
      const s = ctx.store;
      const t = tempatMilik(ctx, ctx.payload);
      const stock = (r: { ni: string; stok: number }) => ({ ni: r.ni, stok: r.stok });
      return ok([{ produk: s.milikTempat(s.produk, t.ni).map(stock), "bahan-baku": s.milikTempat(s.bahanBaku, t.ni).map(stock) }]);
    },
  },

  "/marvoki/utama/unggah-transaksi-produk": {
    payload: saleShape,
    handle(ctx) {
      const s = ctx.store;
      const p = ctx.payload as SentSale;
      const t = tempatMilik(ctx, p["ni-tempat-usaha"]);
      const sesi = s.sesi.get(p["ni-sesi"]);
      if (!sesi || sesi["ni-tempat-usaha"] !== t.ni || sesi.selesai !== null) refuse("Sesi tidak valid");
      const m = p["metode-pembayaran"];
      if (m.tipe !== "tunai" || m.bank !== "tunai") refuse("Metode pembayaran tidak valid");
      if (p["ni-kupon"] !== "") refuse("Kupon tidak ditemukan");
      if (p["ni-pajak"].length) refuse("Pajak tidak ditemukan");
      if (!p["detail-transaksi"].length) refuse("Belum ada yang dipesan");
      const sold = p["detail-transaksi"].map((l) => ({ ...priceLine(s, t.ni, l), varian: l.varian }));
      const subtotal = sold.reduce((a, x) => a + x.line.harga, 0);
      const diskon = adjustment(p.diskon, subtotal, "Diskon");
      const layanan = adjustment(p.layanan, subtotal - diskon, "Layanan");
      const total = subtotal - diskon + layanan;
      if (total < 0) refuse("Total tidak boleh < 0");
      const diterima = p["pertukaran-tunai"].diterima;
      if (diterima <= 0) refuse("Metode pembayaran tunai tidak valid");
      if (diterima < total) refuse("Uang yang diterima kurang");
      const from = startOfDay(ctx.now).getTime();
      const nomor = s.penjualan.filter((x) => x["ni-tempat-usaha"] === t.ni && x.waktu >= from).length + 1;
      const sale: Penjualan = {
        ni: newId(), nomor, "ni-tempat-usaha": t.ni, "ni-sesi": sesi.ni, waktu: ctx.now.getTime(),
        "tipe-pesanan": p["tipe-pesanan"], "nama-pemesan": p["nama-pemesan"], metode: m, diterima,
        kembalian: diterima - total, subtotal, diskon, total, baris: sold.map((x) => x.line),
      };
      takeStock(s, sold);
      s.penjualan.push(sale);
      return ok([{ ni: sale.ni, nomor, kembalian: sale.kembalian, struk: receipt(sale, t, sesi["nama-pengguna"]) }]);
    },
  },

  "/marvoki/utama/unduh-ringkasan": {
    payload: text,
    handle(ctx) {
      const t = tempatMilik(ctx, ctx.payload);
      return ok([summary(ctx.store, t.ni, ctx.now)]);
    },
  },

  "/marvoki/utama/unduh-riwayat-transaksi": {
    payload: obj({ "ni-tempat-usaha": text, tipe: text, limit: int, offset: int }),
    handle(ctx) {
      const p = ctx.payload as { "ni-tempat-usaha": string; tipe: string; limit: number; offset: number };
      const t = tempatMilik(ctx, p["ni-tempat-usaha"]);
      if (p.tipe !== "Jual") refuse("Tipe riwayat tidak valid");
      if (p.limit < 1 || p.limit > 100 || p.offset < 0) refuse("Batas riwayat tidak valid");
      const sales = ctx.store.penjualan.filter((x) => x["ni-tempat-usaha"] === t.ni).reverse();
      const page = sales.slice(p.offset, p.offset + p.limit);
      return page.length ? ok(page.map(historyEntry)) : nothing();
    },
  },

  "/marvoki/utama/unduh-laporan": {
    payload: obj({ "ni-tempat-usaha": text, dari: text, sampai: text }),
    handle(ctx) {
      const p = ctx.payload as { "ni-tempat-usaha": string; dari: string; sampai: string };
      const t = tempatMilik(ctx, p["ni-tempat-usaha"]);
      const range = reportRange(p.dari, p.sampai);
      const sales = ctx.store.penjualan.filter((x) => x["ni-tempat-usaha"] === t.ni && x.waktu >= range.from && x.waktu < range.to);
      if (!sales.length) return nothing();
      return { status: 200, raw: reportArchive(t, p.dari, p.sampai, sales, ctx.now, ctx.store.ukuranLaporan), contentType: "application/zip" };
    },
  },
};

