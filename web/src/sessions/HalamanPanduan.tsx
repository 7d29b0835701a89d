// The guide: three slides moved by swiping or tapping, and the button on to the login.
import { useNavigate } from "@solidjs/router";
import { For, createSignal, type JSX } from "solid-js";
import { LembarPanduan, type DataLembarPanduan } from "./LembarPanduan";
import { Jalur } from "../frame/jalur";

export const LEMBAR_PANDUAN: readonly DataLembarPanduan[] = [
  {
    lottie: "/panduan/Business financial and sales goals.lottie",
    judul: "Kelola Bisnis Lebih Mudah",
    deskripsi:
      "Nikmati kemudahan mengatur penjualan, persediaan, dan laporan hanya dengan satu aplikasi. Bisnismu, lebih terorganisir setiap hari.",
  },
  {
    lottie: "/panduan/Business.lottie",
    judul: "Transaksi Cepat, Bisnis Hebat",
    deskripsi:
      "Tingkatkan efisiensi bisnismu dengan sistem pembayaran cepat dan laporan otomatis yang siap kapan saja.",
  },
  {
    lottie: "/panduan/Isometric data analysis.lottie",
    judul: "Waktunya Bisnis Naik Level",
    deskripsi:
      "Siap-siap! Mulai sekarang, semua transaksi bisa kamu kelola dengan lebih cepat dan praktis, langsung dari perangkatmu.",
  },
];

/** A swipe must cover this share of the window's width to change the slide. */
export const AMBANG_GESER = 0.1;

export function HalamanPanduan(): JSX.Element {
  const navigate = useNavigate();
  const terakhir = LEMBAR_PANDUAN.length - 1;
  const [indeks, aturIndeks] = createSignal(0);
  const [geser, aturGeser] = createSignal(0);
  const [ditekan, aturDitekan] = createSignal(false);
  let awalX = 0;

  const berikut = () => aturIndeks((i) => Math.min(i + 1, terakhir));
  const sebelum = () => aturIndeks((i) => Math.max(i - 1, 0));

  const mulaiSentuh = (e: TouchEvent) => {
    const sentuh = e.touches[0];
    if (!sentuh) return;
    aturDitekan(true);
    awalX = sentuh.clientX;
  };
  const gerakSentuh = (e: TouchEvent) => {
    const sentuh = e.touches[0];
    if (!ditekan() || !sentuh) return;
    aturGeser(sentuh.clientX - awalX);
  };
  const akhirSentuh = () => {
    if (!ditekan()) return;
    aturDitekan(false);
    const ambang = window.innerWidth * AMBANG_GESER;
    if (geser() <= -ambang && indeks() < terakhir) berikut();
    else if (geser() >= ambang && indeks() > 0) sebelum();
    aturGeser(0);
  };
  const ketuk = (e: MouseEvent) => {
    if (e.clientX >= window.innerWidth / 2) berikut();
    else sebelum();
  };
  const lanjut = (e: MouseEvent) => {
    e.stopPropagation();
    navigate(Jalur.masuk, { replace: true });
  };

  return (
    <div
      class="flex h-full flex-col justify-between overflow-hidden bg-terang-biru"
      onTouchStart={mulaiSentuh}
      onTouchMove={gerakSentuh}
      onTouchEnd={akhirSentuh}
      onClick={ketuk}
    >
      <div
        class="fixed top-0 left-0 flex"
        data-jalur-lembar
        style={{
          transform: `translateX(${geser() - indeks() * window.innerWidth}px)`,
          transition: `transform ${ditekan() ? 0 : 0.4}s`,
        }}
      >
        <For each={LEMBAR_PANDUAN}>{(l) => <LembarPanduan {...l} />}</For>
      </div>
      <div class="relative flex h-[12rem] items-center justify-center">
        <img src="/teks-logo-marvoki.png" alt="teks-logo-marvoki" class="w-[12rem]" />
      </div>
      <div class="relative flex h-[8rem] items-center justify-between">
        <div class="w-[16rem]" />
        <div class="flex items-center gap-2">
          <For each={LEMBAR_PANDUAN}>
            {(_, i) => (
              <span
                data-penanda={i() === indeks() ? "aktif" : "lain"}
                class="rounded-full bg-yellow-400 transition-all duration-300 ease-out"
                style={
                  i() === indeks() ? { width: "2rem", height: "0.2rem" } : { width: "0.5rem", height: "0.5rem" }
                }
              />
            )}
          </For>
        </div>
        <div class="relative z-10 flex w-[16rem] items-center justify-center">
          <button type="button" class="tombol-emas px-12 font-bold" onClick={lanjut}>
            {indeks() === terakhir ? "Lanjut" : "Lewati"}
          </button>
        </div>
      </div>
    </div>
  );
}
