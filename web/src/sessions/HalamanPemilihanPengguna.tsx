// The employee's way into a cash-register session: choose oneself and, optionally, a schedule
// active now; then the session flow (PIN, opening cash).
import { useNavigate } from "@solidjs/router";
import { For, Show, createSignal, type JSX } from "solid-js";
import type { EntriPilihan } from "../foundation/fields/KolomIsian";
import { KolomPilihan } from "../foundation/fields/KolomPilihan";
import { Memuat } from "../foundation/kit/Memuat";
import { PilihanUtama } from "../foundation/fields/PilihanUtama";
import { bacaKunci, bacaNiAkun } from "../foundation/host/penyimpanan";
import { muatSumber } from "../foundation/kit/sumber";
import { TampilanKosong } from "../foundation/kit/TampilanKosong";
import { WadahData } from "../foundation/kit/WadahData";
import { bacaProfilTempatUsaha, permintaanProfil, type ProfilTempatUsaha } from "../frame/dataUtama";
import { Alamat } from "../server/alamat";
import { PESAN_SESI_TIDAK_VALID, PESAN_TEMPAT_USAHA_TIDAK_VALID } from "../server/balasan";
import { bacaDaftarJadwal } from "../schedules/rekamanJadwal";
import { KOSONG_PEGAWAI, bacaDaftarPegawai, type EntriPegawai } from "../staff/pegawai";
import { buatAlurMasukSesi } from "./alurMasukSesi";
import { pilihanJadwalAktif } from "./pengguna";
import { Jalur, JalurFormulir } from "../frame/jalur";

export const PESAN_PIN_PEGAWAI =
  "Untuk melanjutkan, silakan masukkan PIN pegawai. Hal ini diperlukan untuk mengetahui bahwa ini memang Anda.";
export const PESAN_BELUM_ADA_PEGAWAI = "Belum ada pegawai yang dipilih";

export function HalamanPemilihanPengguna(): JSX.Element {
  const navigate = useNavigate();
  const [form, aturForm] = createSignal({ ni: "", "nama-pengguna": "", jadwal: "" });
  let niTempatUsaha: string | undefined;

  const ubah = (bagian: Partial<ReturnType<typeof form>>) => aturForm((f) => ({ ...f, ...bagian }));

  const niAkun = bacaKunci({ kunci: "Ni" });
  const niTempat = bacaKunci({ kunci: "NiTempatUsaha" });
  niTempat.then((ni) => (niTempatUsaha = ni), () => undefined);
  const pegawai = muatSumber(async () => ({ alamat: Alamat.manajemen.pegawai.daftar, muatan: await niTempat }), bacaDaftarPegawai);
  // The offer is the schedules active when the list arrives; it is not recomputed.
  const jadwal = muatSumber(
    async () => ({ alamat: Alamat.manajemen.jadwal.daftar, muatan: await niTempat }),
    (b) => pilihanJadwalAktif(bacaDaftarJadwal(b), Date.now()),
  );
  const profil = muatSumber(async () => permintaanProfil(await niTempat, await niAkun), bacaProfilTempatUsaha);

  const periksaAkun = async () => ((await bacaNiAkun()) === undefined ? PESAN_SESI_TIDAK_VALID : undefined);
  const alur = buatAlurMasukSesi({
    tipe: "Kasir",
    "deskripsi-pin": PESAN_PIN_PEGAWAI,
    // The employee and the schedule as they were when Masuk was pressed.
    pilihan: form,
    // The place counts as read once its read is done (an empty one too).
    periksa: async () =>
      (await periksaAkun()) ?? (niTempatUsaha === undefined ? PESAN_TEMPAT_USAHA_TIDAK_VALID : undefined),
    pengguna: (f) => ({
      ni: f.ni,
      "ni-tempat-usaha": niTempatUsaha ?? "",
      "nama-pengguna": f["nama-pengguna"],
      "ni-jadwal": f.jadwal,
    }),
    // The account is checked again when the cash count is confirmed.
    "periksa-uang": periksaAkun,
  });

  const kirim = (e: SubmitEvent) => {
    e.preventDefault();
    if (form().ni === "") return void alur.notifikasi.gagal(PESAN_BELUM_ADA_PEGAWAI);
    alur.mulai();
  };

  const pilihPegawai = (el: HTMLSelectElement) => {
    const opsi = el.selectedOptions[0];
    ubah({ ni: el.value, "nama-pengguna": opsi?.textContent ?? "" });
  };

  const lingkaran = () => <Memuat M={() => ({ tipe: "lingkaran" })} />;

  return (
    <div class="flex h-full w-full items-center justify-center">
      <WadahData
        res={pegawai}
        kosong={
          <>
            <TampilanKosong
              judul={KOSONG_PEGAWAI.judul}
              deskripsi={KOSONG_PEGAWAI.deskripsi}
              fungsi={() => navigate(JalurFormulir.pegawai)}
            />
            <button
              type="button"
              class="tombol-terang-biru fixed right-16 bottom-16"
              onClick={() => navigate(Jalur.masukAdmin)}
            >
              Masuk Sebagai Admin
            </button>
          </>
        }
      >
        {(daftar: () => EntriPegawai[]) => (
          <form class="lebar-maks flex flex-col gap-16" onSubmit={kirim}>
            <WadahData res={profil} memuat={lingkaran()}>
              {(p: () => ProfilTempatUsaha) => (
                <div>
                  <h1 class="text-center text-4xl font-bold text-terang-biru">{p().nama}</h1>
                  <p class="text-center text-sm">{p().deskripsi}</p>
                </div>
              )}
            </WadahData>
            <div class="grid grid-cols-2 gap-4">
              <WadahData res={jadwal} memuat={lingkaran()} kosong={<></>}>
                {(d: () => EntriPilihan[]) => (
                  <KolomPilihan
                    teks="Pilih jadwal"
                    pilihan={d()}
                    nilai={form().jadwal}
                    atur-nilai={(j) => ubah({ jadwal: j })}
                  />
                )}
              </WadahData>
              <PilihanUtama aria-label="Pegawai" ubah={pilihPegawai}>
                <option value="">Pilih pegawai *</option>
                <For each={daftar()}>{(p) => <option value={p.ni}>{p["nama-pengguna"]}</option>}</For>
              </PilihanUtama>
            </div>
            <Show
              when={alur.sibuk()}
              fallback={
                <button type="submit" class="tombol-terang-biru">
                  Masuk
                </button>
              }
            >
              {(m) => (
                <div class="tombol-memuat" data-memuat-tombol>
                  <Memuat M={m} />
                </div>
              )}
            </Show>
            <button type="button" class="tautan text-center" onClick={() => navigate(Jalur.masukAdmin)}>
              Masuk sebagai admin
            </button>
          </form>
        )}
      </WadahData>
      <alur.Jendela />
    </div>
  );
}
