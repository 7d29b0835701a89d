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

/** An edit form's route, inside the group. */
function formulir(jalur: string, halaman: Component): Rute {
  return { path: dalamGrupManajemen(jalur), halaman };
}

/** The edit forms, under GrupManajemen. */
export const RuteManajemen: readonly Rute[] = [
  formulir(JalurFormulir.admin, FormulirAdmin),
  formulir(JalurFormulir.tempatUsaha, FormulirTempatUsaha),
  formulir(JalurFormulir.pegawai, muatMalas(() => import("../staff/FormulirPegawai"), "FormulirPegawai")),
  formulir(
    JalurFormulir.kategoriProduk,
    muatMalas(() => import("../catalogue/FormulirKategoriProduk"), "FormulirKategoriProduk"),
  ),
  formulir(JalurFormulir.varian, muatMalas(() => import("../catalogue/FormulirVarian"), "FormulirVarian")),
  formulir(JalurFormulir.produk, muatMalas(() => import("../catalogue/FormulirProduk"), "FormulirProduk")),
  formulir(JalurFormulir.penyedia, muatMalas(() => import("../inventory/FormulirPenyedia"), "FormulirPenyedia")),
  formulir(JalurFormulir.bahanBaku, muatMalas(() => import("../inventory/FormulirBahanBaku"), "FormulirBahanBaku")),
  formulir(
    JalurFormulir.transaksiStok,
    muatMalas(() => import("../inventory/FormulirTransaksiStok"), "FormulirTransaksiStok"),
  ),
];
