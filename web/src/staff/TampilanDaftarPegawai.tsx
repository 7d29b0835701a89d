// The employees of the business place as cards, in the server's order.
import { tampilanDaftarRekaman } from "../foundation/kit/TampilanDaftar";
import { Alamat } from "../server/alamat";
import { KOSONG_PEGAWAI, bacaDaftarPegawai } from "./pegawai";
import { JalurFormulir } from "../frame/jalur";

export const TampilanDaftarPegawai = tampilanDaftarRekaman({
  alamat: Alamat.manajemen.pegawai.daftar,
  baca: bacaDaftarPegawai,
  formulir: JalurFormulir.pegawai,
  kosong: KOSONG_PEGAWAI,
  tambah: "Tambah Pegawai",
  kartu: (p, _, buka) => (
    <button type="button" class="tombol-terang-biru" onClick={() => buka(p.ni)}>
      {p["nama-pengguna"]}
    </button>
  ),
});
