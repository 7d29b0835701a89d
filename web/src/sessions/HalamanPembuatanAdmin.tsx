// The first-admin prompt: passes straight on when the account has its admin.
import { useNavigate } from "@solidjs/router";
import { createEffect, type JSX } from "solid-js";
import { Memuat } from "../foundation/kit/Memuat";
import { muatSumber } from "../foundation/kit/sumber";
import { TampilanKosong } from "../foundation/kit/TampilanKosong";
import { WadahData } from "../foundation/kit/WadahData";
import { bacaCekAdmin } from "../server/balasan";
import { permintaanCekAdmin } from "./cekAdmin";
import { Jalur, JalurFormulir } from "../frame/jalur";

export function HalamanPembuatanAdmin(): JSX.Element {
  const navigate = useNavigate();
  const cek = muatSumber(permintaanCekAdmin, bacaCekAdmin);

  // Any reply but "no admin" leads on, a failure included.
  createEffect(() => {
    const b = cek();
    if (b !== undefined && b !== null) navigate(Jalur.pemilihanTempatUsaha, { replace: true });
  });

  return (
    <WadahData
      res={cek}
      kosong={
        <TampilanKosong
          judul="Langkah Pertama Menuju Bisnis Sukses!"
          deskripsi="Akun admin utama digunakan untuk mengelola semua pengaturan, pegawai, dan transaksi di bisnismu. Pastikan data yang kamu masukkan benar dan mudah diingat."
          fungsi={() => navigate(JalurFormulir.admin)}
        />
      }
    >
      <Memuat M={() => ({ tipe: "logo" })} />
    </WadahData>
  );
}
