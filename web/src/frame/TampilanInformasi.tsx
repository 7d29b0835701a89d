// The information view: the application's name and version.
import { createSignal, onMount, type JSX } from "solid-js";
import { VersiAplikasi } from "../foundation/host/perangkat";

export function TampilanInformasi(): JSX.Element {
  const [versi, aturVersi] = createSignal("");
  onMount(() => {
    VersiAplikasi().then(aturVersi, () => undefined);
  });
  return (
    <div class="flex h-full w-full items-center justify-center">
      <p>{"Marvoki v" + versi()}</p>
    </div>
  );
}
