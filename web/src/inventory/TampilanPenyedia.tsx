// The main screen's view at "Persediaan|Penyedia": the place's suppliers as buttons that open
// their form, the add button, and the empty state.
import { tampilanDaftarRekaman } from "../foundation/kit/TampilanDaftar";
import { Alamat } from "../server/alamat";
import { bacaDaftarPenyedia } from "./penyedia";
import { JalurFormulir } from "../frame/jalur";

export const TampilanPenyedia = tampilanDaftarRekaman({
  alamat: Alamat.manajemen.penyedia.daftar,
  baca: bacaDaftarPenyedia,
  formulir: JalurFormulir.penyedia,
  kosong: {
    judul: "Belum ada penyedia yang tersedia",
    deskripsi:
      "Penyedia yang tercatat dengan baik membantu memastikan stok selalu tersedia dan bisnismu terus berjalan.",
  },
  tambah: "Tambah Penyedia",
  kartu: (p, _i, buka) => (
    <button type="button" class="tombol-terang-biru px-8 py-5" onClick={() => buka(p.ni)}>
      {p.nama}
    </button>
  ),
});
