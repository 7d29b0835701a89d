// Navigation positions and the side menus. A position is a group's name, "|" and an item's
// name ("Produk|Kategori"), or an entry's name alone ("Kasir").

export const POSISI_AWAL = "Kasir";

/** The positions that end the cash-register session on the device. */
export const POSISI_AKHIRI_SESI: readonly string[] = ["Keluar|Akhiri Sesi", "Akhiri Sesi"];
export const POSISI_KELUARKAN_AKUN = "Keluar|Keluarkan Akun";
export const POSISI_TEMPAT_USAHA = "Pengaturan|Tempat Usaha";

/** Choices that first ask for the counted cash and report the session's end. */
export function butuhUangTunai(posisi: string): boolean {
  return POSISI_AKHIRI_SESI.includes(posisi) || posisi === POSISI_KELUARKAN_AKUN;
}

/** The header's title: the part after the last "|", or the whole position. */
export function judulPosisi(posisi: string): string {
  return posisi.slice(posisi.lastIndexOf("|") + 1);
}

/** The part before the first "|" and the part after it ("" when there is no "|"). */
export function bagianPosisi(posisi: string): { grup: string; item: string } {
  const i = posisi.indexOf("|");
  return i < 0 ? { grup: posisi, item: "" } : { grup: posisi.slice(0, i), item: posisi.slice(i + 1) };
}

/** The open marker's value when no group is open. */
export const TANPA_GRUP = "_|_";

export interface EntriMenu {
  nama: string;
  pilihan: readonly { nama: string }[] | null;
}

const entri = (nama: string, ...pilihan: string[]): EntriMenu => ({
  nama,
  pilihan: pilihan.length ? pilihan.map((p) => ({ nama: p })) : null,
});

export const MenuAdmin: readonly EntriMenu[] = [
  entri("Kasir"),
  entri("Transaksi", "Ringkasan"),
  entri("Produk", "Kategori", "Varian", "Daftar Produk"),
  entri("Persediaan", "Penyedia", "Bahan Baku", "Transaksi Stok"),
  entri("Pegawai", "Jadwal", "Daftar Pegawai"),
  entri("Pengaturan", "Tempat Usaha", "Perangkat"),
  entri("Informasi"),
  entri("Keluar", "Akhiri Sesi", "Keluarkan Akun"),
];

export const MenuKasir: readonly EntriMenu[] = [
  entri("Kasir"),
  entri("Transaksi", "Ringkasan"),
  entri("Pengaturan", "Tempat Usaha", "Perangkat"),
  entri("Informasi"),
  entri("Akhiri Sesi"),
];

/** The menu of a user type; a type the program does not know has no entries. */
export function menuPengguna(tipe: string): readonly EntriMenu[] {
  if (tipe === "Admin") return MenuAdmin;
  if (tipe === "Kasir") return MenuKasir;
  return [];
}
