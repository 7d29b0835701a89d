// Every path of the page, named once: the route table is built from these names, and every
// screen that opens a page navigates by them.

/** The group that holds the edit forms; it has no page of its own. */
export const GrupManajemen = "/manajemen";

/** The pages. */
export const Jalur = {
  pembuka: "/",
  panduan: "/panduan",
  masuk: "/masuk",
  pembuatanAdmin: "/pembuatan-admin",
  pemilihanTempatUsaha: "/pemilihan-tempat-usaha",
  pemilihanPengguna: "/pemilihan-pengguna",
  masukAdmin: "/masuk-admin",
  utama: "/utama",
} as const;

/** The edit forms, under GrupManajemen (with "?ni=" to edit one record). */
export const JalurFormulir = {
  admin: `${GrupManajemen}/admin/edit`,
  tempatUsaha: `${GrupManajemen}/tempat-usaha/edit`,
  pegawai: `${GrupManajemen}/pegawai/edit`,
  kategoriProduk: `${GrupManajemen}/kategori-produk/edit`,
  varian: `${GrupManajemen}/varian/edit`,
  produk: `${GrupManajemen}/produk/edit`,
  penyedia: `${GrupManajemen}/penyedia/edit`,
  bahanBaku: `${GrupManajemen}/bahan-baku/edit`,
  transaksiStok: `${GrupManajemen}/transaksi-stok/edit`,
} as const;

/** A form's path as its route inside GrupManajemen. */
export function dalamGrupManajemen(jalur: string): string {
  return jalur.slice(GrupManajemen.length);
}
