// Renders a dialog, toast or loading view into one of the page's mount elements, inside the
// animation library's presence wrapper so that the element's out animation plays before it goes.
import { Show, type Accessor, type JSX } from "solid-js";
import { Portal } from "solid-js/web";
import { Presence } from "solid-motionone";

export type Wadah = "jendela" | "memuat" | "notifikasi";

export function elemenWadah(wadah: Wadah): HTMLElement {
  return document.getElementById(wadah) ?? document.body;
}

export function Tampilkan<T>(props: {
  nilai: T | null | undefined | false;
  wadah?: Wadah;
  children: (nilai: Accessor<NonNullable<T>>) => JSX.Element;
}) {
  return (
    <Portal mount={elemenWadah(props.wadah ?? "jendela")}>
      <Presence>
        <Show when={props.nilai}>{(n) => props.children(n as Accessor<NonNullable<T>>)}</Show>
      </Presence>
    </Portal>
  );
}
