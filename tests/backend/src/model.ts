// The records the test back end keeps in memory, in the shapes the screens send and read.
export type Satuan = Record<string, string>; // exactly one key: the dimension
export interface GambarTersimpan {
  sumber: string; // picture id on the picture server
  deskripsi: string;
}

export interface Akun {
  ni: string;
  nama: string;
  surel: string;
  sandi: string;
  kunciMasuk: string[];
  admin: { nama: string; pin: string } | null;
}

export interface TempatUsaha {
  ni: string;
  "ni-akun": string;
  "ni-wilayah": string;
  nama: string;
  deskripsi: string;
  "alamat-surel": string;
  "nomor-telepon": string;
  "detail-alamat": string;
  gambar: GambarTersimpan | null;
  tipe: string;
}

export interface Wilayah {
  ni: string;
  nama: string;
  induk: string | null;
}

export interface Pegawai {
  ni: string;
  "ni-tempat-usaha": string;
  "nama-pengguna": string;
  "alamat-surel": string;
  "nomor-telepon": string;
  pin: string;
  tipe: string;
}

export interface Jadwal {
  ni: string;
  "ni-tempat-usaha": string;
  "relasi-pegawai": string[];
  nama: string;
  mulai: number;
  durasi: number;
  tipe: string;
  mingguan: Record<string, boolean>;
  pola: { kerja: number; libur: number };
  kadaluwarsa: number;
}

export interface SubEntri {
  ni: string;
  nama: string;
}

export interface Kelompok {
  ni: string;
  "ni-tempat-usaha": string;
  nama: string;
  sub: SubEntri[];
}

export interface RelasiBahanBaku {
  ni: string;
  konten: { satuan: Satuan; jumlah: number };
}

export interface Produk {
  ni: string;
  "ni-tempat-usaha": string;
  "relasi-kategori-produk": string[];
  "relasi-penyedia": string[];
  "relasi-varian": { ni: string; "ni-varian": string | null; konten: { harga: number } }[];
  "relasi-bahan-baku": RelasiBahanBaku[];
  "relasi-varian-bahan-baku": { ni: string; "relasi-bahan-baku": RelasiBahanBaku[] }[];
  sku: string;
  nama: string;
  deskripsi: string;
  "harga-modal": number;
  "harga-jual": number;
  satuan: Satuan;
  "pembelian-minimum": number;
  stok: number;
  "stok-minimum": number;
  lokasi: string;
  gambar: GambarTersimpan | null;
  "kode-batang": string;
  "kode-cepat-tanggap": string;
  "target-penjualan-harian": number;
  tipe: string;
}

export interface Penyedia {
  ni: string;
  "ni-tempat-usaha": string;
  nama: string;
  deskripsi: string;
  "alamat-surel": string;
  "nomor-telepon": string;
  "detail-alamat": string;
  tipe: string;
}

export interface BahanBaku {
  ni: string;
  "ni-tempat-usaha": string;
  "relasi-penyedia": string[];
  sku: string;
  nama: string;
  deskripsi: string;
  harga: number;
  satuan: Satuan;
  stok: number;
  "stok-minimum": number;
  lokasi: string;
  "kode-batang": string;
  "kode-cepat-tanggap": string;
  tipe: string;
}

export interface Sesi {
  ni: string;
  "ni-tempat-usaha": string;
  "ni-pengguna": string;
  "nama-pengguna": string;
  tipe: "Admin" | "Kasir";
  perangkat: string;
  "ni-jadwal": string | null;
  mulai: number;
  "uang-tunai": number;
  selesai: number | null;
  "uang-tunai-akhir": number | null;
}

export interface BarisPenjualan {
  ni: string;
  nama: string;
  varian: string[]; // option names
  satuan: Satuan;
  jumlah: number;
  harga: number; // line amount in Rupiah
  modal: number; // cost of the line in Rupiah
}

export interface Penjualan {
  ni: string;
  nomor: number;
  "ni-tempat-usaha": string;
  "ni-sesi": string;
  waktu: number; // ms since the epoch
  "tipe-pesanan": string | null;
  "nama-pemesan": string;
  metode: { tipe: string; bank: string };
  diterima: number;
  kembalian: number;
  subtotal: number;
  diskon: number;
  total: number;
  baris: BarisPenjualan[];
}

export interface TransaksiStok {
  ni: string;
  "ni-tempat-usaha": string;
  "ni-sesi": string;
  "ni-penyedia": string;
  "tipe-transaksi": string;
  waktu: number;
  produk: { ni: string; harga: number; satuan: Satuan; jumlah: number }[];
  "bahan-baku": { ni: string; harga: number; satuan: Satuan; jumlah: number }[];
}

export const ROOT_REGION = "0198c77e-d7eb-77fe-9da9-b437dc3dfd72";
export const STATUS_UMUM = ["Aktif", "Nonaktif"];
export const TIPE_PENGGUNA = ["Kasir", "Supervisor"];
export const TIPE_TRANSAKSI = ["Beli", "Rusak", "Hilang", "Kedaluwarsa"];
export const SATUAN_HARGA = ["Persen", "Rupiah"];
export const UNITS: Record<string, Record<string, number>> = {
  Jumlah: { Pcs: 1, Gelas: 1, Porsi: 1, Lusin: 12 },
  Berat: { Miligram: 0.001, Gram: 1, Ons: 100, Kilogram: 1000 },
  Volume: { Mililiter: 1, Liter: 1000 },
  Panjang: { Milimeter: 0.1, Sentimeter: 1, Meter: 100 },
};
