// The admin's way into a cash-register session: user name, PIN, opening cash.
import { penjagaHalaman } from "../foundation/sumber";
import { useNavigate } from "@solidjs/router";
import { createSignal, onMount, type JSX } from "solid-js";
import { KolomIsian } from "../foundation/KolomIsian";
import type { DataMemuat } from "../foundation/Memuat";
import { Notifikasi, buatNotifikasi } from "../foundation/Notifikasi";
import { BacaKunci, SimpanKunci } from "../foundation/penyimpanan";
import { JenisPlatform, KodePerangkat } from "../foundation/perangkat";
import { TombolFormulir } from "../foundation/TombolFormulir";
import { KirimSesiMulai, PESAN_NAMA_KOSONG, PESAN_PIN_KOSONG, PeriksaPin } from "./alurSesi";
import { Abaikan, PESAN_SESI_TIDAK_VALID } from "../server/balasan";
import { PESAN_PIN_ADMIN } from "./FormulirAdmin";
import { JendelaMasukSesi } from "./JendelaMasukSesi";
import { DetikUnix } from "./sesi";

export function HalamanMasukAdmin(): JSX.Element {
  const navigate = useNavigate();
  const [namaPengguna, aturNamaPengguna] = createSignal("");
  const [sibuk, aturSibuk] = createSignal<DataMemuat | null>(null);
  const [jendelaPin, aturJendelaPin] = createSignal(false);
  const [jendelaUang, aturJendelaUang] = createSignal(false);
  const notifikasi = buatNotifikasi();
  // Read when the page opens; what is sent is the stored place, so a step waits for the read.
  const niTempatUsaha = BacaKunci({ kunci: "NiTempatUsaha" });
  Abaikan(niTempatUsaha);
  let pin = "";
  let kolomNama: HTMLInputElement | undefined;
  const hidup = penjagaHalaman();

  onMount(() => {
    if (JenisPlatform() === "desktop") kolomNama?.focus();
  });

  const gagal = (pesan: string) => {
    aturSibuk(null);
    notifikasi.gagal(pesan);
  };

  const kirim = (e: SubmitEvent) => {
    e.preventDefault();
    // The PIN is asked for before anything is checked.
    aturSibuk({ tipe: "lingkaran" });
    aturJendelaPin(true);
  };

  const lanjutkanPin = async (digit: string) => {
    pin = digit;
    aturJendelaPin(false);
    const nama = namaPengguna();
    if (nama === "") return gagal(PESAN_NAMA_KOSONG);
    if (pin === "") return gagal(PESAN_PIN_KOSONG);
    const ni = await BacaKunci({ kunci: "Ni" });
    const pesan = await PeriksaPin({ ni, "ni-tempat-usaha": await niTempatUsaha, "nama-pengguna": nama, pin, tipe: "Admin" });
    if (pesan !== undefined) return gagal(pesan);
    if (hidup()) aturJendelaUang(true);
  };

  const lanjutkanUang = async (jumlah: number) => {
    const mulai = DetikUnix(Date.now());
    aturJendelaUang(false);
    const ni = await BacaKunci({ kunci: "Ni" });
    const perangkat = await KodePerangkat();
    const hasil = await KirimSesiMulai({
      ni,
      "ni-tempat-usaha": await niTempatUsaha,
      "nama-pengguna": namaPengguna(),
      pin,
      tipe: "Admin",
      perangkat,
      "ni-jadwal": null,
      mulai,
      "uang-tunai": jumlah,
    });
    if ("pesan" in hasil) return gagal(hasil.pesan);
    aturSibuk(null);
    await SimpanKunci([
      { kunci: "NiPengguna", nilai: await BacaKunci({ kunci: "Ni" }) },
      { kunci: "TipePengguna", nilai: "Admin" },
      { kunci: "NiSesi", nilai: hasil.niSesi },
    ]);
    const pengguna = await BacaKunci({ kunci: "NiPengguna" });
    const tipe = await BacaKunci({ kunci: "TipePengguna" });
    if (!hidup()) return;
    // Only without a stored account can the user read back empty; the page then stays.
    if (pengguna === "" || tipe === "") notifikasi.gagal(PESAN_SESI_TIDAK_VALID);
    else navigate("/utama", { replace: true });
  };

  const batal = () => {
    aturSibuk(null);
    aturJendelaPin(false);
    aturJendelaUang(false);
  };

  return (
    <div class="flex h-full flex-col items-center justify-center gap-12">
      <h1 class="text-3xl font-bold">Masukkan Kredensial Admin</h1>
      <form class="lebar-maks flex flex-col gap-4" onSubmit={kirim}>
        <KolomIsian
          teks="Nama pengguna*"
          tipe="text"
          kapital="off"
          ref={(el) => (kolomNama = el)}
          nilai={namaPengguna()}
          atur-nilai={aturNamaPengguna}
        />
        <TombolFormulir M={sibuk} teks-setuju="Masuk" />
      </form>
      <JendelaMasukSesi
        pin={jendelaPin()}
        deskripsi-pin={PESAN_PIN_ADMIN}
        lanjut-pin={lanjutkanPin}
        uang={jendelaUang()}
        lanjut-uang={lanjutkanUang}
        atur-ulang={batal}
        gagal={gagal}
      />
      <Notifikasi N={notifikasi.N} />
    </div>
  );
}
