// The employees of the business place as cards, in the server's order.
import { untrack, type JSX } from "solid-js";
import { muatSumber } from "../foundation/kit/sumber";
import { TampilanDaftar } from "../foundation/kit/TampilanDaftar";
import { Alamat } from "../server/alamat";
import { KOSONG_PEGAWAI, bacaDaftarPegawai } from "./pegawai";
import { JalurFormulir } from "../frame/jalur";

export function TampilanDaftarPegawai(props: { "ni-tempat-usaha": string }): JSX.Element {
  // The place given at creation: the list is read once.
  const ni = untrack(() => props["ni-tempat-usaha"]);
  const daftar = muatSumber(() => ({ alamat: Alamat.manajemen.pegawai.daftar, muatan: ni }), bacaDaftarPegawai);
  return (
    <TampilanDaftar sumber={daftar} formulir={JalurFormulir.pegawai} kosong={KOSONG_PEGAWAI} tambah="Tambah Pegawai">
      {(p, _, buka) => (
        <button type="button" class="tombol-terang-biru" onClick={() => buka(p.ni)}>
          {p["nama-pengguna"]}
        </button>
      )}
    </TampilanDaftar>
  );
}
