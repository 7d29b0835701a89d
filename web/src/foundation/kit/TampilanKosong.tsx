// The empty-state view: the whole area is one button with an animation and a hint.
import { KanvasLottie } from "../media/KanvasLottie";

export function TampilanKosong(props: { judul: string; deskripsi: string; fungsi: () => void }) {
  return (
    <button
      type="button"
      class="relative flex h-full w-full cursor-pointer flex-col items-center p-8"
      onClick={() => props.fungsi()}
    >
      <KanvasLottie sumber="/panduan/Discover.lottie" class="h-[50vh]" />
      <h2 class="text-[1.5rem] font-bold">{props.judul}</h2>
      <p class="mx-48">{props.deskripsi}</p>
      <p class="absolute bottom-8 text-sm text-gray-400">Kamu bisa sentuh halaman ini untuk melanjutkan</p>
    </button>
  );
}
