// The loading view: a spinner turning in steps, or the logo over the whole window.
import { Match, Switch, type JSX } from "solid-js";
import { Portal } from "solid-js/web";
import Loader from "lucide-solid/icons/loader";
import { ikonTetap } from "../media/ikonTetap";

export interface DataMemuat {
  tipe: string;
}

// A grid shows one spinner per picture that is still loading: thousands at once.
const Putaran = ikonTetap(() => (
  <Loader class="animate-spin" style={{ "animation-timing-function": "steps(8, end)" }} aria-label="memuat" />
));

/** `tembus`: the spinner takes no pointer, so that a press over it lands on what holds it. */
export function Memuat(props: { M: () => DataMemuat; tembus?: boolean }): JSX.Element {
  return (
    <Switch>
      <Match when={props.M().tipe === "lingkaran"}>
        <div
          class={`flex h-full w-full items-center justify-center${props.tembus ? " pointer-events-none" : ""}`}
          data-memuat="lingkaran"
        >
          {Putaran()}
        </div>
      </Match>
      <Match when={props.M().tipe === "logo"}>
        <div
          class="fixed inset-0 flex items-center justify-center bg-white"
          data-memuat="logo"
        >
          <img
            src="/logo-marvoki.png"
            alt="logo-marvoki"
            width={240}
            height={240}
            class="h-[240px] w-[240px] object-contain"
          />
        </div>
      </Match>
    </Switch>
  );
}

/** A loading view rendered into #memuat, above the dialogs, for screens that block the window. */
export function MemuatLayar(props: { M: () => DataMemuat }): JSX.Element {
  return (
    <Portal mount={document.getElementById("memuat") ?? document.body}>
      <Memuat M={props.M} />
    </Portal>
  );
}
