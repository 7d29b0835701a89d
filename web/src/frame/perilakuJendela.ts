// Page-wide window behaviours: F11 toggles full screen, the context menu never shows.
import { invoke } from "../foundation/host/jembatan";

async function balikLayarPenuh(): Promise<void> {
  try {
    const penuh = await invoke<unknown>("plugin:window|is_fullscreen", {});
    if (typeof penuh !== "boolean") return;
    await invoke("plugin:window|set_fullscreen", { value: !penuh });
  } catch {
    // a failing query or setting changes nothing
  }
}

function tombolDilepas(e: KeyboardEvent): void {
  if (e.key === "F11") void balikLayarPenuh();
}

function batalkanMenu(e: Event): void {
  e.preventDefault();
}

/** Installs both behaviours on `w`; gives the function that removes them. */
export function pasangPerilakuJendela(w: Window = window): () => void {
  w.addEventListener("keyup", tombolDilepas);
  w.addEventListener("contextmenu", batalkanMenu);
  return () => {
    w.removeEventListener("keyup", tombolDilepas);
    w.removeEventListener("contextmenu", batalkanMenu);
  };
}
