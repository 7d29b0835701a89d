// The admin's way into a cash-register session: the admin's user name, then the session flow.
import { createSignal, onMount, type JSX } from "solid-js";
import { KolomIsian } from "../foundation/fields/KolomIsian";
import { bacaKunci } from "../foundation/host/penyimpanan";
import { jenisPlatform } from "../foundation/host/perangkat";
import { TombolFormulir } from "../foundation/dialogs/TombolFormulir";
import { abaikan, PESAN_SESI_TIDAK_VALID } from "../server/balasan";
import { PESAN_NAMA_PENGGUNA_KOSONG } from "./alurSesi";
import { buatAlurMasukSesi } from "./alurMasukSesi";
import { PESAN_PIN_ADMIN } from "./FormulirAdmin";

const akun = () => bacaKunci({ kunci: "Ni" });

export function HalamanMasukAdmin(): JSX.Element {
  const [namaPengguna, aturNamaPengguna] = createSignal("");
  let kolomNama: HTMLInputElement | undefined;
  // Read when the page opens; what is sent is the stored place, so a step waits for the read.
  const niTempatUsaha = bacaKunci({ kunci: "NiTempatUsaha" });
  abaikan(niTempatUsaha);

  onMount(() => {
    if (jenisPlatform() === "desktop") kolomNama?.focus();
  });

  const alur = buatAlurMasukSesi({
    tipe: "Admin",
    "deskripsi-pin": PESAN_PIN_ADMIN,
    // The name as it was when Masuk was pressed.
    pilihan: namaPengguna,
    periksa: (nama) => (nama === "" ? PESAN_NAMA_PENGGUNA_KOSONG : undefined),
    // The account itself, read as each step sends; an admin session has no schedule.
    pengguna: async (nama) => ({
      ni: await akun(),
      "ni-tempat-usaha": await niTempatUsaha,
      "nama-pengguna": nama,
      "ni-jadwal": null,
    }),
    // The account read again is the stored user; without a stored account it reads back empty
    // and the page stays.
    "ni-pengguna": akun,
    "periksa-tersimpan": async () => {
      const pengguna = await bacaKunci({ kunci: "NiPengguna" });
      const tipe = await bacaKunci({ kunci: "TipePengguna" });
      return pengguna === "" || tipe === "" ? PESAN_SESI_TIDAK_VALID : undefined;
    },
  });

  const kirim = (e: SubmitEvent) => {
    e.preventDefault();
    // The PIN is asked for before anything is checked.
    alur.mulai();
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
        <TombolFormulir M={alur.sibuk} teks-setuju="Masuk" />
      </form>
      <alur.Jendela />
    </div>
  );
}
