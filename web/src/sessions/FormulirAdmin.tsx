// The first admin of the account: a user name, then the PIN in the six-box dialog. The PIN is
// asked for before anything is checked; success stores the account as the admin user and moves on
// to the place chooser in place of the form.
import { useNavigate } from "@solidjs/router";
import type { JSX } from "solid-js";
import { ElemenFormulir } from "../foundation/fields/ElemenFormulir";
import { buatFormulirRekaman, periksaSesi } from "../foundation/kit/formulirRekaman";
import { KolomIsian } from "../foundation/fields/KolomIsian";
import { Notifikasi } from "../foundation/dialogs/Notifikasi";
import { bacaKunci, simpanKunci } from "../foundation/host/penyimpanan";
import { TombolFormulir } from "../foundation/dialogs/TombolFormulir";
import { Alamat } from "../server/alamat";
import { PESAN_NAMA_PENGGUNA_KOSONG, PESAN_PIN_KOSONG } from "./alurSesi";
import { ADMIN_PRODUK } from "./cekAdmin";
import { buatTanyaPin, periksaDenganPin } from "./tanyaPin";
import { Jalur } from "../frame/jalur";

export const PESAN_PIN_ADMIN = "Untuk melanjutkan, silakan masukkan PIN admin.";

interface IsianAdmin {
  "nama-pengguna": string;
  pin: string;
}

const akun = () => bacaKunci({ kunci: "Ni" });

export function FormulirAdmin(): JSX.Element {
  const navigate = useNavigate();
  const pin = buatTanyaPin(PESAN_PIN_ADMIN);
  // Only ever created, for the signed-in account.
  const f = buatFormulirRekaman<IsianAdmin>({
    awal: { "nama-pengguna": "", pin: "" },
    alamat: { simpan: Alamat.akun.unggahAdmin },
    pemilik: { ni: akun },
    periksa: [
      periksaDenganPin(pin, (p) => f.atur("pin", p)),
      periksaSesi,
      (a) => a["nama-pengguna"] === "" && PESAN_NAMA_PENGGUNA_KOSONG,
      (a) => a.pin === "" && PESAN_PIN_KOSONG,
    ],
    muatan: (_, ni, a) => ({ ni, "admin-produk": ADMIN_PRODUK, "nama-pengguna": a["nama-pengguna"], pin: a.pin }),
    selesai: async () => {
      // The account id read again is the stored user; no session is open yet.
      await simpanKunci([
        { kunci: "NiPengguna", nilai: await akun() },
        { kunci: "TipePengguna", nilai: "Admin" },
      ]);
      navigate(Jalur.pemilihanTempatUsaha, { replace: true });
    },
  });

  return (
    <div class="flex h-full flex-col items-center justify-center gap-8">
      <h1 class="text-3xl font-bold">Buat Kredensial Admin</h1>
      <ElemenFormulir formulir={f} class="lebar-maks flex flex-col gap-4">
        <KolomIsian teks="Nama pengguna*" tipe="text" {...f.ikat("nama-pengguna")} />
        <TombolFormulir M={f.sibuk} />
      </ElemenFormulir>
      <pin.Jendela />
      <Notifikasi N={f.notifikasi.N} />
    </div>
  );
}
