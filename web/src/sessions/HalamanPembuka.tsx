// The start page: the logo, the admin check, the notification permission, then the one screen
// that the stored session keys call for.
import { penjagaHalaman } from "../foundation/kit/sumber";
import { useNavigate } from "@solidjs/router";
import { createSignal, onCleanup, onMount, type JSX } from "solid-js";
import { Motion } from "solid-motionone";
import { bacaKunci, hapusKunci } from "../foundation/host/penyimpanan";
import { panggilApi } from "../server/panggilApi";
import { abaikan, tanpaAdmin } from "../server/balasan";
import { permintaanCekAdmin } from "./cekAdmin";
import { pastikanIzinNotifikasi } from "./izinNotifikasi";
import { Jalur } from "../frame/jalur";

export const JEDA_SEMBUNYI_LOGO = 1_000;
export const JEDA_PINDAH = 2_000;

export interface KeadaanAwal {
  Ni: string;
  NiTempatUsaha: string;
  NiPengguna: string;
  TipePengguna: string;
  /** The admin check said that the account has no admin (see `tanpaAdmin`). */
  tanpaAdmin: boolean;
}

/** Where a launch continues: the first rule that holds. */
export function tujuanAwal(k: KeadaanAwal): string {
  if (k.Ni === "") return Jalur.panduan;
  if (k.tanpaAdmin) return Jalur.pembuatanAdmin;
  if (k.NiTempatUsaha === "") return Jalur.pemilihanTempatUsaha;
  if (k.NiPengguna === "" || k.TipePengguna === "") return Jalur.pemilihanPengguna;
  return Jalur.utama;
}

const baca = (kunci: string) => bacaKunci({ kunci }).catch(() => "");

export function HalamanPembuka(): JSX.Element {
  const navigate = useNavigate();
  const [logo, aturLogo] = createSignal(true);
  const waktu: ReturnType<typeof setTimeout>[] = [];
  const hidup = penjagaHalaman();

  const jalankan = async () => {
    const balasan = await panggilApi(await permintaanCekAdmin());
    if (!hidup()) return;
    waktu.push(setTimeout(() => aturLogo(false), JEDA_SEMBUNYI_LOGO));
    await pastikanIzinNotifikasi();
    if (!hidup()) return;
    const tujuan = tujuanAwal({
      Ni: await baca("Ni"),
      NiTempatUsaha: await baca("NiTempatUsaha"),
      NiPengguna: await baca("NiPengguna"),
      TipePengguna: await baca("TipePengguna"),
      tanpaAdmin: tanpaAdmin(balasan),
    });
    if (!hidup()) return;
    waktu.push(setTimeout(() => navigate(tujuan, { replace: true }), JEDA_PINDAH));
  };

  onMount(() => {
    // Not waited for: the main screen opens on its default view after every launch.
    abaikan(hapusKunci({ kunci: ["PosisiNavigasi"] }));
    void jalankan();
  });
  onCleanup(() => waktu.forEach(clearTimeout));

  return (
    <div class="flex h-full items-center justify-center">
      <Motion.img
        src="/logo-marvoki.png"
        alt="logo-marvoki"
        class="w-[20rem]"
        initial={{ opacity: 0 }}
        animate={{ opacity: logo() ? 1 : 0 }}
        transition={{ duration: 1 }}
        data-logo={logo() ? "tampil" : "sembunyi"}
      />
    </div>
  );
}
