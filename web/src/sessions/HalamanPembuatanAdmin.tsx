// The first-admin prompt: passes straight on when the account has its admin.
import { penjagaHalaman } from "../foundation/sumber";
import { Alamat } from "../server/alamat";
import { useNavigate } from "@solidjs/router";
import { createEffect, createSignal, onMount, type JSX } from "solid-js";
import { Memuat } from "../foundation/Memuat";
import { BacaSesiAkun } from "../foundation/penyimpanan";
import { TampilanKosong } from "../foundation/TampilanKosong";
import { WadahData } from "../foundation/WadahData";
import { PanggilApi } from "../server/panggilApi";
import { MuatanCekAdmin } from "./HalamanPembuka";

/** null when the account has no admin: a null reply, or one of length 0 (an empty list or text). */
export function AdaAdmin(balasan: unknown): unknown {
  if (balasan === null) return null;
  const panjang = (balasan as { length?: unknown } | undefined)?.length;
  return panjang === 0 ? null : balasan;
}

export function HalamanPembuatanAdmin(): JSX.Element {
  const navigate = useNavigate();
  const [balasan, aturBalasan] = createSignal<unknown>(undefined);
  const hidup = penjagaHalaman();

  onMount(() => {
    void (async () => {
      const { ni } = await BacaSesiAkun().catch(() => ({ ni: undefined }));
      const b = AdaAdmin(await PanggilApi({ alamat: Alamat.akun.cekAdmin, muatan: MuatanCekAdmin(ni) }));
      if (hidup()) aturBalasan(() => b);
    })();
  });

  // Any reply but "no admin" leads on, a failure included.
  createEffect(() => {
    const b = balasan();
    if (b !== undefined && b !== null) navigate("/pemilihan-tempat-usaha", { replace: true });
  });

  return (
    <WadahData
      res={balasan}
      kosong={
        <TampilanKosong
          judul="Langkah Pertama Menuju Bisnis Sukses!"
          deskripsi="Akun admin utama digunakan untuk mengelola semua pengaturan, pegawai, dan transaksi di bisnismu. Pastikan data yang kamu masukkan benar dan mudah diingat."
          fungsi={() => navigate("/manajemen/admin/edit")}
        />
      }
    >
      <Memuat M={() => ({ tipe: "logo" })} />
    </WadahData>
  );
}
