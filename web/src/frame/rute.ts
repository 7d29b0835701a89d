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
import { Jalur, JalurFormulir, dalamGrupManajemen } from "./jalur";
import { muatMalas } from "./malas";

export interface Rute {
  path: string;
  halaman: Component;
}

export const RuteHalaman: readonly Rute[] = [
  { path: Jalur.pembuka, halaman: HalamanPembuka },
  { path: Jalur.panduan, halaman: HalamanPanduan },
  { path: Jalur.masuk, halaman: HalamanMasuk },
  { path: Jalur.pembuatanAdmin, halaman: HalamanPembuatanAdmin },
  { path: Jalur.pemilihanTempatUsaha, halaman: HalamanPemilihanTempatUsaha },
  { path: Jalur.pemilihanPengguna, halaman: HalamanPemilihanPengguna },
  { path: Jalur.masukAdmin, halaman: HalamanMasukAdmin },
  { path: Jalur.utama, halaman: HalamanUtama },
];

/** The edit forms, under GrupManajemen. */
export const RuteManajemen: readonly Rute[] = [
  { path: dalamGrupManajemen(JalurFormulir.admin), halaman: FormulirAdmin },
  { path: dalamGrupManajemen(JalurFormulir.tempatUsaha), halaman: FormulirTempatUsaha },
  {
    path: dalamGrupManajemen(JalurFormulir.pegawai),
    halaman: muatMalas(() => import("../staff/FormulirPegawai"), "FormulirPegawai"),
  },
  {
    path: dalamGrupManajemen(JalurFormulir.kategoriProduk),
    halaman: muatMalas(() => import("../catalogue/FormulirKategoriProduk"), "FormulirKategoriProduk"),
  },
  {
    path: dalamGrupManajemen(JalurFormulir.varian),
    halaman: muatMalas(() => import("../catalogue/FormulirVarian"), "FormulirVarian"),
  },
  {
    path: dalamGrupManajemen(JalurFormulir.produk),
    halaman: muatMalas(() => import("../catalogue/FormulirProduk"), "FormulirProduk"),
  },
  {
    path: dalamGrupManajemen(JalurFormulir.penyedia),
    halaman: muatMalas(() => import("../inventory/FormulirPenyedia"), "FormulirPenyedia"),
  },
  {
    path: dalamGrupManajemen(JalurFormulir.bahanBaku),
    halaman: muatMalas(() => import("../inventory/FormulirBahanBaku"), "FormulirBahanBaku"),
  },
  {
    path: dalamGrupManajemen(JalurFormulir.transaksiStok),
    halaman: muatMalas(() => import("../inventory/FormulirTransaksiStok"), "FormulirTransaksiStok"),
  },
];
