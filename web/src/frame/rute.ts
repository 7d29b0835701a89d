// The program's route table. Paths match exactly; a query passes through to the page. The
// management forms are loaded on demand.
import type { Component } from "solid-js";
import { FormulirAdmin } from "../sessions/FormulirAdmin";
import { FormulirTempatUsaha } from "../sessions/FormulirTempatUsaha";
import { HalamanMasuk } from "../sessions/HalamanMasuk";
import { HalamanMasukAdmin } from "../sessions/HalamanMasukAdmin";
import { HalamanPanduan } from "../sessions/HalamanPanduan";
import { HalamanPembuatanAdmin } from "../sessions/HalamanPembuatanAdmin";
import { HalamanPembuka } from "../sessions/HalamanPembuka";
import { HalamanPemilihanPengguna } from "../sessions/HalamanPemilihanPengguna";
import { HalamanPemilihanTempatUsaha } from "../sessions/HalamanPemilihanTempatUsaha";
import { HalamanUtama } from "./HalamanUtama";
import { muatMalas } from "./malas";

export interface Rute {
  path: string;
  halaman: Component;
}

export const RuteHalaman: readonly Rute[] = [
  { path: "/", halaman: HalamanPembuka },
  { path: "/panduan", halaman: HalamanPanduan },
  { path: "/masuk", halaman: HalamanMasuk },
  { path: "/pembuatan-admin", halaman: HalamanPembuatanAdmin },
  { path: "/pemilihan-tempat-usaha", halaman: HalamanPemilihanTempatUsaha },
  { path: "/pemilihan-pengguna", halaman: HalamanPemilihanPengguna },
  { path: "/masuk-admin", halaman: HalamanMasukAdmin },
  { path: "/utama", halaman: HalamanUtama },
];

/** The group that holds the edit forms; it has no page of its own. */
export const GrupManajemen = "/manajemen";

/** The edit forms, under GrupManajemen. */
export const RuteManajemen: readonly Rute[] = [
  { path: "/admin/edit", halaman: FormulirAdmin },
  { path: "/tempat-usaha/edit", halaman: FormulirTempatUsaha },
  { path: "/pegawai/edit", halaman: muatMalas(() => import("../staff/FormulirPegawai"), "FormulirPegawai") },
  {
    path: "/kategori-produk/edit",
    halaman: muatMalas(() => import("../catalogue/FormulirKategoriProduk"), "FormulirKategoriProduk"),
  },
  { path: "/varian/edit", halaman: muatMalas(() => import("../catalogue/FormulirVarian"), "FormulirVarian") },
  { path: "/produk/edit", halaman: muatMalas(() => import("../catalogue/FormulirProduk"), "FormulirProduk") },
  { path: "/penyedia/edit", halaman: muatMalas(() => import("../inventory/FormulirPenyedia"), "FormulirPenyedia") },
  { path: "/bahan-baku/edit", halaman: muatMalas(() => import("../inventory/FormulirBahanBaku"), "FormulirBahanBaku") },
  {
    path: "/transaksi-stok/edit",
    halaman: muatMalas(() => import("../inventory/FormulirTransaksiStok"), "FormulirTransaksiStok"),
  },
];
