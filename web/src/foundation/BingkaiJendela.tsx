// The modal frame of every dialog: covers the window, animates in and out, closes on Escape.
import { onCleanup, onMount, type ParentProps } from "solid-js";
import { Motion } from "solid-motionone";

function kolomTerfokus(el: Element | null): el is HTMLElement {
  return (
    el instanceof HTMLInputElement ||
    el instanceof HTMLTextAreaElement ||
    el instanceof HTMLSelectElement
  );
}

export function BingkaiJendela(props: ParentProps<{ "atur-ulang": () => void }>) {
  onMount(() => {
    // One listener per open frame, added in opening order: a single Escape with no field
    // focused closes every open dialog; with a field focused the first one only blurs it.
    const tombolLepas = (e: KeyboardEvent) => {
      if (e.key !== "Escape") return;
      const aktif = document.activeElement;
      if (kolomTerfokus(aktif)) aktif.blur();
      else props["atur-ulang"]();
    };
    document.addEventListener("keyup", tombolLepas);
    onCleanup(() => document.removeEventListener("keyup", tombolLepas));
  });

  return (
    <Motion.div
      class="fixed top-0 left-0 grid h-screen w-screen"
      initial={{ opacity: 0, y: 16 }}
      animate={{ opacity: 1, y: 0 }}
      exit={{ opacity: 0, y: 16 }}
      transition={{ duration: 0.3, easing: "ease" }}
    >
      {props.children}
    </Motion.div>
  );
}
