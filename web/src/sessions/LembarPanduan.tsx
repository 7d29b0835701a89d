// One slide of the guide, one screen wide: the animation over its title and text.
import { KanvasLottie } from "../foundation/media/KanvasLottie";

export interface DataLembarPanduan {
  lottie: string;
  judul: string;
  deskripsi: string;
}

export function LembarPanduan(props: DataLembarPanduan) {
  return (
    <div class="flex h-screen w-screen shrink-0 flex-col items-center justify-center gap-8" data-lembar>
      <KanvasLottie sumber={props.lottie} class="h-[40vh]" />
      <div class="max-w-[30rem]">
        <h2 class="text-[1.5rem] font-bold text-white">{props.judul}</h2>
        <p class="text-white">{props.deskripsi}</p>
      </div>
    </div>
  );
}
