// The main screen's view at "Produk|Daftar Produk": the place's products as picture cards.
import { KartuGambar } from "../foundation/media/KartuGambar";
import { tampilanDaftarRekaman } from "../foundation/kit/TampilanDaftar";
import { Alamat } from "../server/alamat";
import { bacaDaftarProduk } from "./produk";
import { JalurFormulir } from "../frame/jalur";

export const TampilanDaftarProduk = tampilanDaftarRekaman({
  alamat: Alamat.manajemen.produk.daftar,
  baca: bacaDaftarProduk,
  formulir: JalurFormulir.produk,
  kosong: {
    judul: "Belum ada produk yang tersedia",
    deskripsi: "Mulai jualan dengan menambahkan produk pertamamu dan transaksi akan tercatat otomatis.",
  },
  tambah: "Tambah Produk",
  kartu: (produk, _, buka) => (
    <KartuGambar
      ni={produk.ni}
      gambar={produk.gambar}
      teks={produk.nama}
      class="kartu-aktif h-[12rem] w-[16rem]"
      fungsi={() => buka(produk.ni)}
    />
  ),
});
