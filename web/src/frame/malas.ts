// Screens loaded on demand: each becomes its own script file, fetched the first time it shows,
// so the start page's script stays small.
import { lazy, type Component } from "solid-js";
import { TampilanGalat } from "../foundation/kit/WadahData";

/**
 * The component `nama` of a module that `impor` loads when the component is first shown. A file
 * that cannot be loaded shows the error view with "Mulai Ulang".
 */
export function muatMalas<P extends object, K extends string>(
  impor: () => Promise<{ [k in K]: Component<P> }>,
  nama: K,
): Component<P> {
  const komponen = lazy(() =>
    impor().then(
      (m) => ({ default: m[nama] }),
      () => ({ default: TampilanGalat as Component<P> }),
    ),
  );
  // Named as the component it stands for, so route and navigation tables read the same.
  return Object.defineProperty(komponen, "name", { value: nama });
}
