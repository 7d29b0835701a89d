// The two twin sides, categories and variant groups: their texts, server paths, form route and
// the one rule in which they differ (a variant group needs at least two options).
import { Alamat, type AlamatRekaman } from "../server/alamat";
import { JalurFormulir } from "../frame/jalur";

export interface SisiKelompok {
  alamat: AlamatRekaman;
  /** The edit form's route. */
  formulir: string;
  judulBaru: string;
  judulEdit: string;
  labelNama: string;
  labelSub: string;
  pesanNamaKosong: string;
  pesanSubKosong: string;
  /** The fewest sub-entries a save may send, with its message. */
  minimumSub?: { jumlah: number; pesan: string };
  kosong: { judul: string; deskripsi: string };
  tambah: string;
}

export const SISI_KATEGORI: SisiKelompok = {
  alamat: Alamat.manajemen.kategoriProduk,
  formulir: JalurFormulir.kategoriProduk,
  judulBaru: "Tambah Kategori Produk",
  judulEdit: "Edit Kategori Produk",
  labelNama: "Nama kategori*",
  labelSub: "Nama sub kategori*",
  pesanNamaKosong: "Nama kategori tidak boleh kosong",
  pesanSubKosong: "Nama sub kategori tidak boleh kosong",
  kosong: {
    judul: "Belum ada kategori produk yang tersedia",
    deskripsi: "Kelompokkan produk berdasarkan kategori agar lebih mudah dicari dan dikelola saat penjualan.",
  },
  tambah: "Tambah Kategori Produk",
};

export const SISI_VARIAN: SisiKelompok = {
  alamat: Alamat.manajemen.varian,
  formulir: JalurFormulir.varian,
  judulBaru: "Tambah Varian",
  judulEdit: "Edit Varian",
  labelNama: "Nama varian*",
  labelSub: "Nama sub varian*",
  pesanNamaKosong: "Nama varian tidak boleh kosong",
  pesanSubKosong: "Nama sub varian tidak boleh kosong",
  minimumSub: { jumlah: 2, pesan: "Jumlah pilihan varian tidak boleh kurang dari 2" },
  kosong: {
    judul: "Belum ada varian produk yang tersedia",
    deskripsi: "Punya ukuran atau rasa berbeda? Tambahkan varian supaya produkmu lebih lengkap dan mudah dijual.",
  },
  tambah: "Tambah Varian",
};
