// One payload of the right shape for every server path, as the screens would send it.
import { ROOT_REGION } from "../src/model.ts";
import { makePng } from "../src/png.ts";
import type { Store } from "../src/store.ts";
import { SEED } from "../src/store.ts";

export function samples(store: Store, sesi: string): Record<string, unknown> {
  const akun = store.akunSeed().ni;
  const tempat = store.tempatSeed().ni;
  const pegawai = [...store.pegawai.values()][0];
  const jadwal = [...store.jadwal.values()][0];
  const kategori = [...store.kategori.values()][0];
  const varian = [...store.varian.values()][0];
  const produk = [...store.produk.values()].find((p) => p.nama === "Roti Bakar")!;
  const kopi = [...store.produk.values()].find((p) => p.nama === "Kopi Susu")!;
  const penyedia = [...store.penyedia.values()][0];
  const bahan = [...store.bahanBaku.values()][0];
  const png = makePng(32, [10, 20, 30]).toString("base64");
  const one = { ni: "", "ni-tempat-usaha": tempat };
  const penyesuaian = { harga: 0, satuan: "Persen", jumlah: 0 };
  const kopiOptions = kopi["relasi-varian"].filter((r) => r["ni-varian"] !== null);
  return {
    "/modul/akun/masuk-akun": { layanan: "Marvoki", "nama-akun-atau-alamat-surel": SEED.akun.surel, "kata-sandi": SEED.akun.sandi, "kunci-masuk": null },
    "/modul/akun/cek-admin-produk": { ni: akun, "admin-produk": "Marvoki" },
    "/modul/akun/unggah-admin-produk-terbaru": { ni: akun, "admin-produk": "Marvoki", "nama-pengguna": "admin", pin: "123456" },
    "/modul/marvoki/verifikasi-pin-pengguna": { ni: pegawai.ni, "ni-tempat-usaha": tempat, "nama-pengguna": pegawai["nama-pengguna"], pin: pegawai.pin, tipe: "Kasir" },
    "/modul/marvoki/unggah-sesi-mulai": {
      ni: akun, "ni-tempat-usaha": tempat, "nama-pengguna": SEED.admin.nama, pin: SEED.admin.pin, tipe: "Admin",
      perangkat: "linux-uji", "ni-jadwal": null, mulai: 1760000000, "uang-tunai": 100000, catatan: null,
    },
    "/modul/marvoki/unggah-sesi-selesai": { ni: sesi, "ni-tempat-usaha": tempat, selesai: 1760003600, "uang-tunai": 150000, catatan: null },
    "/modul/marvoki/buat-templat-tempat-usaha": akun,
    "/modul/marvoki/unduh-status-umum": undefined,
    "/modul/marvoki/unduh-nama-dan-deskripsi-tempat-usaha": { ni: tempat, "ni-akun": akun },
    "/modul/marvoki/unduh-nomor-transaksi-harian": tempat,
    "/modul/marvoki/unduh-satuan-harga": undefined,
    "/modul/marvoki/unduh-satuan": undefined,
    "/modul/marvoki/unduh-satuan-jumlah": undefined,
    "/modul/marvoki/unduh-satuan-berat": undefined,
    "/modul/marvoki/unduh-satuan-volume": undefined,
    "/modul/marvoki/unduh-satuan-panjang": undefined,
    "/modul/marvoki/unduh-tipe-pengguna": undefined,
    "/modul/marvoki/unduh-tipe-transaksi": undefined,
    "/marvoki/manajemen/unduh-tempat-usaha": akun,
    "/marvoki/manajemen/unduh-satu-tempat-usaha": { ni: tempat, "ni-akun": akun },
    "/marvoki/manajemen/unggah-tempat-usaha": {
      ni: "", "ni-akun": akun, "ni-wilayah": store.tempatSeed()["ni-wilayah"], nama: "Cabang Baru", deskripsi: "",
      "alamat-surel": "cabang@contoh.id", "nomor-telepon": "", "detail-alamat": "", gambar: { sumber: png, deskripsi: "a.png" }, tipe: "None",
    },
    "/marvoki/manajemen/unduh-wilayah": ROOT_REGION,
    "/marvoki/manajemen/unduh-kategori-produk": tempat,
    "/marvoki/manajemen/unduh-satu-kategori-produk": { ni: kategori.ni, "ni-tempat-usaha": tempat },
    "/marvoki/manajemen/unggah-kategori-produk": { ...one, nama: "Camilan", sub: [{ ni: null, nama: "Keripik" }], dihapus: [] },
    "/marvoki/manajemen/unduh-varian": tempat,
    "/marvoki/manajemen/unduh-satu-varian": { ni: varian.ni, "ni-tempat-usaha": tempat },
    "/marvoki/manajemen/unggah-varian": { ...one, nama: "Gula", sub: [{ ni: null, nama: "Normal" }, { ni: null, nama: "Sedikit" }], dihapus: [] },
    "/marvoki/manajemen/unduh-produk": tempat,
    "/marvoki/manajemen/unduh-satu-produk": { ni: produk.ni, "ni-tempat-usaha": tempat },
    "/marvoki/manajemen/unggah-produk": {
      ...one, "relasi-kategori-produk": [kategori.ni], "relasi-penyedia": [penyedia.ni],
      "relasi-varian": [{ ni: varian.ni, "ni-varian": null, konten: { harga: 0 } }, { ni: varian.sub[1].ni, "ni-varian": varian.ni, konten: { harga: 3000 } }],
      "relasi-bahan-baku": [{ ni: bahan.ni, konten: { satuan: { Berat: "Kilogram" }, jumlah: 1 } }],
      "relasi-varian-bahan-baku": [{ ni: varian.sub[1].ni, "relasi-bahan-baku": [{ ni: bahan.ni, konten: { satuan: { Berat: "Gram" }, jumlah: 5 } }] }],
      sku: "", nama: "Kopi Hitam", deskripsi: "", "harga-modal": 4000, "harga-jual": 12000, satuan: { Jumlah: "Gelas" },
      "pembelian-minimum": 1, stok: 0, "stok-minimum": 0, lokasi: "", gambar: null, "kode-batang": "", "kode-cepat-tanggap": "",
      "target-penjualan-harian": 0, tipe: "None",
    },
    "/marvoki/manajemen/unduh-penyedia": tempat,
    "/marvoki/manajemen/unduh-satu-penyedia": { ni: penyedia.ni, "ni-tempat-usaha": tempat },
    "/marvoki/manajemen/unggah-penyedia": { ...one, nama: "UD Roti", deskripsi: "", "alamat-surel": "", "nomor-telepon": "", "detail-alamat": "", tipe: "" },
    "/marvoki/manajemen/unduh-bahan-baku": tempat,
    "/marvoki/manajemen/unduh-satu-bahan-baku": { ni: bahan.ni, "ni-tempat-usaha": tempat },
    "/marvoki/manajemen/unggah-bahan-baku": {
      ...one, "relasi-penyedia": [], sku: "", nama: "Tepung", deskripsi: "", harga: 12, satuan: { Berat: "Gram" }, stok: 500,
      "stok-minimum": 0, lokasi: "", "kode-batang": "", "kode-cepat-tanggap": "", tipe: "None",
    },
    "/marvoki/manajemen/unduh-transaksi-stok": tempat,
    "/marvoki/manajemen/unduh-satu-transaksi-stok": { "ni-tempat-usaha": tempat, "ni-penyedia": "" },
    "/marvoki/manajemen/unggah-transaksi-stok": {
      "ni-tempat-usaha": tempat, "ni-sesi": sesi, "ni-penyedia": penyedia.ni, "tipe-transaksi": "Beli", diskon: penyesuaian, "ni-pajak": [],
      produk: [], "bahan-baku": [{ ni: bahan.ni, harga: 300, satuan: { Berat: "Kilogram" }, jumlah: 2 }],
    },
    "/marvoki/manajemen/unduh-pegawai": tempat,
    "/marvoki/manajemen/unduh-satu-pegawai": { ni: pegawai.ni, "ni-tempat-usaha": tempat },
    "/marvoki/manajemen/unggah-pegawai": { ...one, "nama-pengguna": "Dewi", "alamat-surel": "dewi@contoh.id", "nomor-telepon": "", pin: "333", tipe: "Kasir" },
    "/marvoki/manajemen/unduh-jadwal": tempat,
    "/marvoki/manajemen/unduh-satu-jadwal": { ni: jadwal.ni, "ni-tempat-usaha": tempat },
    "/marvoki/manajemen/unggah-jadwal": {
      ...one, "relasi-pegawai": [pegawai.ni], nama: "Siang", mulai: 1760000000, durasi: 3600, tipe: "Harian",
      mingguan: { senin: true, selasa: true, rabu: true, kamis: true, jumat: true, sabtu: false, minggu: false },
      pola: { kerja: 0, libur: 0 }, kadaluwarsa: 0,
    },
    "/marvoki/utama/unduh-pengguna": { ni: pegawai.ni, tipe: "Kasir" },
    "/marvoki/utama/unduh-etalase": tempat,
    "/marvoki/utama/unduh-stok-produk-dan-bahan-baku-etalase": tempat,
    "/marvoki/utama/unggah-transaksi-produk": {
      "ni-tempat-usaha": tempat, "ni-sesi": sesi, "tipe-pesanan": null, "nama-pemesan": "Rina",
      "metode-pembayaran": { tipe: "tunai", bank: "tunai" }, "pertukaran-tunai": { diterima: 100000, kembalian: 48000 },
      "ni-kupon": "", diskon: penyesuaian, layanan: penyesuaian, "ni-pajak": [],
      "detail-transaksi": [
        { ni: kopi.ni, varian: [kopiOptions[1].ni, kopiOptions[3].ni], satuan: kopi.satuan, jumlah: 1 },
        { ni: produk.ni, varian: [], satuan: produk.satuan, jumlah: 2 },
      ],
    },
    "/marvoki/utama/unduh-ringkasan": tempat,
    "/marvoki/utama/unduh-riwayat-transaksi": { "ni-tempat-usaha": tempat, tipe: "Jual", limit: 15, offset: 0 },
    "/marvoki/utama/unduh-laporan": { "ni-tempat-usaha": tempat, dari: "2020-01-01", sampai: "2020-01-31" },
  };
}
