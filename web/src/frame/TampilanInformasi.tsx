// The information view: the application's name and version.
import { createSignal, onMount, type JSX } from "solid-js";
import { teksVersi, versiAplikasi } from "../foundation/host/perangkat";

export function TampilanInformasi(): JSX.Element {
  const [versi, aturVersi] = createSignal("");
  onMount(() => {
    versiAplikasi().then(aturVersi, () => undefined);
  });
  return (
    <div class="flex h-full w-full items-center justify-center">
      <p>{teksVersi(versi())}</p>
    </div>
  );
}
