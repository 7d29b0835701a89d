// Every path of the back-end server that the page calls, named once and grouped by service as
// the server groups them. Screens import their paths from here and never write one themselves.

/** A management record read and written three ways: its list, one record, and the write. */
export interface AlamatRekaman {
  /** The list read ("unduh-" + record); payload: the business place's id as a bare JSON text. */
  readonly daftar: string;
  /** The single read ("unduh-satu-" + record); payload {ni, ni-tempat-usaha} (the place: ni-akun). */
  readonly satu: string;
  /** The write ("unggah-" + record); payload: the whole record. */
  readonly simpan: string;
}

const MANAJEMEN = "/marvoki/manajemen/";

function rekaman(nama: string): AlamatRekaman {
  return {
    daftar: `${MANAJEMEN}unduh-${nama}`,
    satu: `${MANAJEMEN}unduh-satu-${nama}`,
    simpan: `${MANAJEMEN}unggah-${nama}`,
  };
}

export const Alamat = {
  /** The account service. */
  akun: {
    masuk: "/modul/akun/masuk-akun",
    cekAdmin: "/modul/akun/cek-admin-produk",
    unggahAdmin: "/modul/akun/unggah-admin-produk-terbaru",
  },
  /** The product's shared module. */
  modul: {
    verifikasiPin: "/modul/marvoki/verifikasi-pin-pengguna",
    sesiMulai: "/modul/marvoki/unggah-sesi-mulai",
    sesiSelesai: "/modul/marvoki/unggah-sesi-selesai",
    buatTemplatTempatUsaha: "/modul/marvoki/buat-templat-tempat-usaha",
    statusUmum: "/modul/marvoki/unduh-status-umum",
    profilTempatUsaha: "/modul/marvoki/unduh-nama-dan-deskripsi-tempat-usaha",
    nomorTransaksiHarian: "/modul/marvoki/unduh-nomor-transaksi-harian",
    satuanHarga: "/modul/marvoki/unduh-satuan-harga",
    satuan: {
      dimensi: "/modul/marvoki/unduh-satuan",
      jumlah: "/modul/marvoki/unduh-satuan-jumlah",
      berat: "/modul/marvoki/unduh-satuan-berat",
      volume: "/modul/marvoki/unduh-satuan-volume",
      panjang: "/modul/marvoki/unduh-satuan-panjang",
    },
    tipePengguna: "/modul/marvoki/unduh-tipe-pengguna",
    tipeTransaksi: "/modul/marvoki/unduh-tipe-transaksi",
  },
  /** Management: every record the same three ways, and a few reads of their own. */
  manajemen: {
    kategoriProduk: rekaman("kategori-produk"),
    varian: rekaman("varian"),
    produk: rekaman("produk"),
    penyedia: rekaman("penyedia"),
    bahanBaku: rekaman("bahan-baku"),
    pegawai: rekaman("pegawai"),
    jadwal: rekaman("jadwal"),
    tempatUsaha: rekaman("tempat-usaha"),
    /** Stock: `daftar` is the overview, `satu` the item choices of a supplier, `simpan` the write. */
    transaksiStok: rekaman("transaksi-stok"),
    wilayah: `${MANAJEMEN}unduh-wilayah`,
  },
  /** The main screen. */
  utama: {
    pengguna: "/marvoki/utama/unduh-pengguna",
    etalase: "/marvoki/utama/unduh-etalase",
    stokEtalase: "/marvoki/utama/unduh-stok-produk-dan-bahan-baku-etalase",
    transaksiProduk: "/marvoki/utama/unggah-transaksi-produk",
    ringkasan: "/marvoki/utama/unduh-ringkasan",
    riwayatTransaksi: "/marvoki/utama/unduh-riwayat-transaksi",
    laporan: "/marvoki/utama/unduh-laporan",
  },
} as const;
