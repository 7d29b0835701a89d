// The main screen's view at "Persediaan|Bahan Baku": the place's raw materials as buttons that
// open their form, the add button, and the empty state.
import { tampilanDaftarRekaman } from "../foundation/kit/TampilanDaftar";
import { Alamat } from "../server/alamat";
import { bacaDaftarBahanBaku } from "./bahanBaku";
import { JalurFormulir } from "../frame/jalur";

export const TampilanBahanBaku = tampilanDaftarRekaman({
  alamat: Alamat.manajemen.bahanBaku.daftar,
  baca: bacaDaftarBahanBaku,
  formulir: JalurFormulir.bahanBaku,
  kosong: {
    judul: "Belum ada bahan baku yang tersedia",
    deskripsi: "Tambah bahan baku untuk memantau persediaan dan mendukung proses produksi dengan lebih akurat.",
  },
  tambah: "Tambah Bahan baku",
  kartu: (b, _i, buka) => (
    <button type="button" class="tombol-terang-biru min-w-48 px-8 py-5" onClick={() => buka(b.ni)}>
      {b.nama}
    </button>
  ),
});
