// The frame of a line icon: a 24-unit drawing in the text's colour with round strokes, hidden
// from assistive technology; the icon gives its size and its lines.
import type { JSX, ParentProps } from "solid-js";

export function IkonGaris(props: ParentProps<{ ukuran: number; class?: string }>): JSX.Element {
  return (
    <svg
      class={props.class}
      width={props.ukuran}
      height={props.ukuran}
      viewBox="0 0 24 24"
      fill="none"
      stroke="currentColor"
      stroke-width="2"
      stroke-linecap="round"
      stroke-linejoin="round"
      aria-hidden="true"
    >
      {props.children}
    </svg>
  );
}
