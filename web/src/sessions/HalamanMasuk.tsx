// The account login: name or e-mail and password, or a login key from a deep link that arrives
// while this page is shown.
import { penjagaHalaman } from "../foundation/kit/sumber";
import { useNavigate } from "@solidjs/router";
import Eye from "lucide-solid/icons/eye";
import EyeOff from "lucide-solid/icons/eye-off";
import { Show, createSignal, onCleanup, onMount, type JSX } from "solid-js";
import { invoke, listen, pengaturan } from "../foundation/host/jembatan";
import { KanvasLottie } from "../foundation/media/KanvasLottie";
import { KolomIsian } from "../foundation/fields/KolomIsian";
import { Memuat } from "../foundation/kit/Memuat";
import { Notifikasi, buatNotifikasi } from "../foundation/dialogs/Notifikasi";
import { bacaKunci, hapusKunci, simpanKunci } from "../foundation/host/penyimpanan";
import { teksVersi, versiAplikasi } from "../foundation/host/perangkat";
import { PESAN_KESALAHAN_SERVER, type Hasil } from "../server/balasan";
import {
  alamatHalamanDaftar,
  alamatHalamanLupaSandi,
  kunciDariTautan,
  masukAkun,
  buatPermintaanMasuk,
} from "./masukAkun";
import { Jalur } from "../frame/jalur";

const EVENT_TAUTAN = "deep-link://new-url";

function bukaDiPeramban(url: string): void {
  if (url === "") return;
  void invoke("plugin:opener|open_url", { url }).catch(() => undefined);
}

export function HalamanMasuk(): JSX.Element {
  const navigate = useNavigate();
  const [nama, aturNama] = createSignal("");
  const [sandi, aturSandi] = createSignal("");
  const [ingat, aturIngat] = createSignal(false);
  const [sandiTerlihat, aturSandiTerlihat] = createSignal(false);
  // Requests under way; a deep link may start one while another runs.
  const [berjalan, aturBerjalan] = createSignal(0);
  const [versi, aturVersi] = createSignal(pengaturan().versi);
  const notifikasi = buatNotifikasi();
  const hidup = penjagaHalaman();
  let lepasTautan: (() => void) | undefined;

  /** Runs one request; on a message clears the password and shows it, otherwise hands over the id. */
  const minta = async (kirim: () => Promise<Hasil<string>>, berhasil: (ni: string) => Promise<void>) => {
    aturBerjalan((n) => n + 1);
    let hasil: Hasil<string>;
    try {
      hasil = await kirim();
    } finally {
      aturBerjalan((n) => n - 1);
    }
    if (!hidup()) return;
    if ("pesan" in hasil) {
      aturSandi("");
      notifikasi.gagal(hasil.pesan);
      return;
    }
    await berhasil(hasil.nilai);
    await simpanKunci([{ kunci: "Ni", nilai: hasil.nilai }]);
    if (hidup()) navigate(Jalur.pembuatanAdmin, { replace: true });
  };

  const masukSandi = (e: SubmitEvent) => {
    e.preventDefault();
    const namaAkun = nama();
    const kataSandi = sandi();
    void minta(
      () => masukAkun(buatPermintaanMasuk(namaAkun, kataSandi, null)),
      () =>
        ingat()
          ? simpanKunci([
              { kunci: "NamaAkunAtauAlamatSurel", nilai: namaAkun },
              { kunci: "KataSandi", nilai: kataSandi, lindungi: true },
            ])
          : hapusKunci({ kunci: ["NamaAkunAtauAlamatSurel", "KataSandi"] }),
    ).catch(() => notifikasi.gagal(PESAN_KESALAHAN_SERVER));
  };

  const masukTautan = (payload: unknown) => {
    if (!hidup()) return;
    const kunci = kunciDariTautan(payload);
    if (kunci === undefined) return;
    void minta(
      () => masukAkun(buatPermintaanMasuk("_", "_", kunci)),
      async () => undefined,
    ).catch(() => notifikasi.gagal(PESAN_KESALAHAN_SERVER));
  };

  onMount(() => {
    void (async () => {
      const [namaTersimpan, sandiTersimpan] = await Promise.all([
        bacaKunci({ kunci: "NamaAkunAtauAlamatSurel" }),
        bacaKunci({ kunci: "KataSandi" }),
      ]).catch(() => ["", ""]);
      if (!hidup()) return;
      aturNama(namaTersimpan ?? "");
      aturSandi(sandiTersimpan ?? "");
      if ((sandiTersimpan ?? "") !== "") aturIngat(true);
    })();

    // One subscription for as long as the page is shown; one that arrives after the page has
    // closed is ended at once.
    void listen(EVENT_TAUTAN, masukTautan).then(
      (lepas) => (hidup() ? (lepasTautan = lepas) : lepas()),
      () => undefined,
    );
    void versiAplikasi().then(
      (v) => hidup() && aturVersi(v),
      () => undefined,
    );
  });
  onCleanup(() => lepasTautan?.());

  return (
    <div class="grid h-full w-full grid-cols-[1fr_32rem]">
      <div class="flex items-center justify-center">
        <KanvasLottie sumber="/panduan/Isometric data analysis.lottie" class="aspect-square w-full" />
      </div>
      <div class="flex flex-col justify-center gap-8 p-16">
        <h1 class="text-center text-4xl font-bold text-terang-biru">Masuk</h1>
        <form class="flex flex-col gap-2" onSubmit={masukSandi}>
          <KolomIsian
            teks="Nama pengguna/Alamat surel"
            nilai={nama()}
            atur-nilai={aturNama}
            mode="email"
            kapital="off"
          />
          <div class="flex">
            <KolomIsian
              teks="Kata sandi"
              nilai={sandi()}
              atur-nilai={aturSandi}
              tipe={sandiTerlihat() ? "text" : "password"}
              class="kolom-isian-aktif rounded-r-none border-r-0"
            />
            <button
              type="button"
              class="kolom-isian-aktif rounded-l-none"
              aria-label={sandiTerlihat() ? "Sembunyikan kata sandi" : "Tampilkan kata sandi"}
              onClick={() => aturSandiTerlihat((t) => !t)}
            >
              <Show when={sandiTerlihat()} fallback={<EyeOff data-ikon="mata-tertutup" />}>
                <Eye data-ikon="mata-terbuka" />
              </Show>
            </button>
          </div>
          <div class="flex items-center gap-2">
            <input
              id="ingat-saya"
              type="checkbox"
              checked={ingat()}
              onChange={(e) => aturIngat(e.currentTarget.checked)}
            />
            <label for="ingat-saya">Ingat saya</label>
          </div>
          <Show
            when={berjalan() > 0}
            fallback={
              <button type="submit" class="tombol-terang-biru">
                Masuk
              </button>
            }
          >
            <div class="tombol-memuat" data-memuat-tombol>
              <Memuat M={() => ({ tipe: "lingkaran" })} />
            </div>
          </Show>
        </form>
        <div class="grid grid-cols-2 gap-4">
          <button type="button" class="tombol-terang-biru" onClick={() => bukaDiPeramban(alamatHalamanDaftar())}>
            Metode lainnya
          </button>
          <button type="button" class="tombol-terang-biru" onClick={() => bukaDiPeramban(alamatHalamanLupaSandi())}>
            Lupa kata sandi?
          </button>
        </div>
        <p class="text-center text-sm">{teksVersi(versi())}</p>
      </div>
      <Notifikasi N={notifikasi.N} />
    </div>
  );
}
