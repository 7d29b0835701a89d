// The modal frame of every dialog: covers the window, animates in and out, closes on Escape.
import { onCleanup, onMount, type ParentProps } from "solid-js";
import { Motion } from "solid-motionone";
import { LAMA_KELUAR, sedangKeluar } from "./Tampilkan";

function kolomTerfokus(el: Element | null): el is HTMLElement {
  return (
    el instanceof HTMLInputElement ||
    el instanceof HTMLTextAreaElement ||
    el instanceof HTMLSelectElement
  );
}

export function BingkaiJendela(props: ParentProps<{ "atur-ulang": () => void }>) {
  const keluar = sedangKeluar();
  onMount(() => {
    // One listener per open frame, added in opening order: a single Escape with no field
    // focused closes every open dialog; with a field focused the first one only blurs it.
    const tombolLepas = (e: KeyboardEvent) => {
      if (e.key !== "Escape" || keluar()) return;
      const aktif = document.activeElement;
      if (kolomTerfokus(aktif)) aktif.blur();
      else props["atur-ulang"]();
    };
    document.addEventListener("keyup", tombolLepas);
    onCleanup(() => document.removeEventListener("keyup", tombolLepas));
  });

  return (
    // A closing frame lets clicks through to the page while it fades out.
    <Motion.div
      class="fixed top-0 left-0 grid h-screen w-screen"
      classList={{ "pointer-events-none": keluar() }}
      initial={{ opacity: 0, y: 16 }}
      animate={keluar() ? { opacity: 0, y: 16 } : { opacity: 1, y: 0 }}
      transition={{ duration: LAMA_KELUAR / 1000, easing: "ease" }}
    >
      {props.children}
    </Motion.div>
  );
}
