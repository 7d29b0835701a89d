// The first admin of the account: a user name, then the PIN in the six-box dialog.
import { Alamat } from "../server/alamat";
import { useNavigate } from "@solidjs/router";
import { createSignal, type JSX } from "solid-js";
import { KolomIsian } from "../foundation/KolomIsian";
import type { DataMemuat } from "../foundation/Memuat";
import { Notifikasi, buatNotifikasi } from "../foundation/Notifikasi";
import { BacaKunci, NiAkun, SimpanKunci } from "../foundation/penyimpanan";
import { TombolFormulir } from "../foundation/TombolFormulir";
import { PanggilApi } from "../server/panggilApi";
import { PESAN_SESI_TIDAK_VALID, PesanBalasan } from "../server/balasan";
import { PESAN_NAMA_KOSONG, PESAN_PIN_KOSONG } from "./alurSesi";
import { ADMIN_PRODUK } from "./cekAdmin";
import { JendelaMasukSesi } from "./JendelaMasukSesi";

export const PESAN_PIN_ADMIN = "Untuk melanjutkan, silakan masukkan PIN admin.";
const MEMUAT_LINGKARAN: DataMemuat = { tipe: "lingkaran" };

export function FormulirAdmin(): JSX.Element {
  const navigate = useNavigate();
  const [namaPengguna, aturNamaPengguna] = createSignal("");
  const [sibuk, aturSibuk] = createSignal<DataMemuat | null>(null);
  const [jendelaPin, aturJendelaPin] = createSignal(false);
  const notifikasi = buatNotifikasi();

  const gagal = (pesan: string) => {
    aturSibuk(null);
    notifikasi.gagal(pesan);
  };

  const kirim = (e: SubmitEvent) => {
    e.preventDefault();
    aturSibuk(MEMUAT_LINGKARAN);
    aturJendelaPin(true);
  };

  const batal = () => {
    aturSibuk(null);
    aturJendelaPin(false);
  };

  const lanjutkan = async (pin: string) => {
    aturJendelaPin(false);
    const ni = await NiAkun().catch(() => undefined);
    if (ni === undefined) return gagal(PESAN_SESI_TIDAK_VALID);
    const nama = namaPengguna();
    if (nama === "") return gagal(PESAN_NAMA_KOSONG);
    if (pin === "") return gagal(PESAN_PIN_KOSONG);
    const balasan = await PanggilApi({
      alamat: Alamat.akun.unggahAdmin,
      muatan: { ni, "admin-produk": ADMIN_PRODUK, "nama-pengguna": nama, pin },
    });
    const pesan = PesanBalasan(balasan);
    if (pesan !== undefined) return gagal(pesan);
    aturSibuk(null);
    const niLagi = await BacaKunci({ kunci: "Ni" });
    await SimpanKunci([
      { kunci: "NiPengguna", nilai: niLagi },
      { kunci: "TipePengguna", nilai: "Admin" },
    ]);
    navigate("/pemilihan-tempat-usaha", { replace: true });
  };

  return (
    <div class="flex h-full flex-col items-center justify-center gap-8">
      <h1 class="text-3xl font-bold">Buat Kredensial Admin</h1>
      <form class="lebar-maks flex flex-col gap-4" onSubmit={kirim}>
        <KolomIsian teks="Nama pengguna*" tipe="text" nilai={namaPengguna()} atur-nilai={aturNamaPengguna} />
        <TombolFormulir M={sibuk} />
      </form>
      <JendelaMasukSesi
        pin={jendelaPin()}
        deskripsi-pin={PESAN_PIN_ADMIN}
        lanjut-pin={lanjutkan}
        atur-ulang={batal}
        gagal={gagal}
      />
      <Notifikasi N={notifikasi.N} />
    </div>
  );
}
