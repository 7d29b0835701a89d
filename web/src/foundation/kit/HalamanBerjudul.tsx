// The page of every edit form: a title bar over a body that scrolls on its own.
import type { ParentProps } from "solid-js";

export function HalamanBerjudul(props: ParentProps<{ judul: string }>) {
  return (
    <div class="grid h-full min-h-0 grid-rows-[auto_1fr]">
      <h1 class="bg-terang-biru p-4 text-2xl font-bold text-white">{props.judul}</h1>
      <div class="min-h-0 overflow-auto">{props.children}</div>
    </div>
  );
}
