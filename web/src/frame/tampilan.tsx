// The navigation table: the view the main screen shows for each position. The management views
// are loaded on demand; any position not listed shows no view.
import type { JSX } from "solid-js";
import { TampilanKasir } from "../cashier/TampilanKasir";
import { TampilanPerangkat } from "../printer/TampilanPerangkat";
import type { Pengguna } from "./dataUtama";
import { muatMalas } from "./malas";
import { TampilanInformasi } from "./TampilanInformasi";

export interface KonteksTampilan {
  /** The business place's id (`ni-tempat-usaha` of every view that takes it). */
  ni: string;
  pengguna: Pengguna;
}

const TampilanRingkasan = muatMalas(() => import("../reports/TampilanRingkasan"), "TampilanRingkasan");
const TampilanKategori = muatMalas(() => import("../catalogue/TampilanKategori"), "TampilanKategori");
const TampilanVarian = muatMalas(() => import("../catalogue/TampilanVarian"), "TampilanVarian");
const TampilanDaftarProduk = muatMalas(() => import("../catalogue/TampilanDaftarProduk"), "TampilanDaftarProduk");
const TampilanPenyedia = muatMalas(() => import("../inventory/TampilanPenyedia"), "TampilanPenyedia");
const TampilanBahanBaku = muatMalas(() => import("../inventory/TampilanBahanBaku"), "TampilanBahanBaku");
const TampilanTransaksiStok = muatMalas(() => import("../inventory/TampilanTransaksiStok"), "TampilanTransaksiStok");
const TampilanJadwal = muatMalas(() => import("../schedules/TampilanJadwal"), "TampilanJadwal");
const TampilanDaftarPegawai = muatMalas(() => import("../staff/TampilanDaftarPegawai"), "TampilanDaftarPegawai");

export const TampilanPosisi = new Map<string, (k: KonteksTampilan) => JSX.Element>([
  ["Kasir", (k) => <TampilanKasir ni-tempat-usaha={k.ni} />],
  [
    "Transaksi|Ringkasan",
    (k) => (
      <TampilanRingkasan
        ni-tempat-usaha={k.ni}
        nama-pengguna={k.pengguna.tipe === "Admin" ? "Admin" : k.pengguna["nama-pengguna"]}
      />
    ),
  ],
  ["Produk|Kategori", (k) => <TampilanKategori ni-tempat-usaha={k.ni} />],
  ["Produk|Varian", (k) => <TampilanVarian ni-tempat-usaha={k.ni} />],
  ["Produk|Daftar Produk", (k) => <TampilanDaftarProduk ni-tempat-usaha={k.ni} />],
  ["Persediaan|Penyedia", (k) => <TampilanPenyedia ni-tempat-usaha={k.ni} />],
  ["Persediaan|Bahan Baku", (k) => <TampilanBahanBaku ni-tempat-usaha={k.ni} />],
  ["Persediaan|Transaksi Stok", (k) => <TampilanTransaksiStok ni-tempat-usaha={k.ni} />],
  ["Pegawai|Jadwal", (k) => <TampilanJadwal ni-tempat-usaha={k.ni} />],
  ["Pegawai|Daftar Pegawai", (k) => <TampilanDaftarPegawai ni-tempat-usaha={k.ni} />],
  ["Pengaturan|Perangkat", () => <TampilanPerangkat />],
  ["Informasi", () => <TampilanInformasi />],
]);
