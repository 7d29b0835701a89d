// The employees of the business place as cards, in the server's order.
import type { JSX } from "solid-js";
import { TampilanDaftarRekaman } from "../foundation/kit/TampilanDaftar";
import { Alamat } from "../server/alamat";
import { KOSONG_PEGAWAI, bacaDaftarPegawai } from "./pegawai";
import { JalurFormulir } from "../frame/jalur";

export function TampilanDaftarPegawai(props: { "ni-tempat-usaha": string }): JSX.Element {
  return (
    <TampilanDaftarRekaman
      alamat={Alamat.manajemen.pegawai.daftar}
      baca={bacaDaftarPegawai}
      ni-tempat-usaha={props["ni-tempat-usaha"]}
      formulir={JalurFormulir.pegawai}
      kosong={KOSONG_PEGAWAI}
      tambah="Tambah Pegawai"
    >
      {(p, _, buka) => (
        <button type="button" class="tombol-terang-biru" onClick={() => buka(p.ni)}>
          {p["nama-pengguna"]}
        </button>
      )}
    </TampilanDaftarRekaman>
  );
}
