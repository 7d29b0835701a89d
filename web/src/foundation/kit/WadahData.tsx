// Shows a fetched resource in its four states: loading, failure, nothing, data.
import { Match, Switch, type Accessor, type JSX } from "solid-js";
import type { Sumber } from "../../server/balasan";
import { invoke } from "../host/jembatan";
import { Memuat } from "./Memuat";

/** The failure view: the current path and the one action, restarting the application. */
export function TampilanGalat() {
  const mulaiUlang = () => void invoke("plugin:process|restart").catch(() => undefined);
  return (
    <div class="flex h-full w-full flex-col items-center justify-center gap-4">
      <p class="p-4 text-center">{"Galat di " + window.location.pathname}</p>
      <button type="button" class="tombol-terang-biru" onClick={mulaiUlang}>
        Mulai Ulang
      </button>
    </div>
  );
}

export interface PropsWadahData<T> {
  res: () => Sumber<T>;
  memuat?: JSX.Element;
  galat?: JSX.Element;
  kosong?: JSX.Element;
  children?: JSX.Element | ((data: Accessor<T>) => JSX.Element);
}

export function WadahData<T>(props: PropsWadahData<T>) {
  const isi = () => {
    const anak = props.children;
    // A function of one argument receives the data, as in Show.
    return typeof anak === "function" && anak.length > 0
      ? (anak as (data: Accessor<T>) => JSX.Element)(() => props.res() as T)
      : (anak as JSX.Element);
  };
  return (
    <Switch fallback={isi()}>
      <Match when={props.res() === undefined}>{props.memuat ?? <Memuat M={() => ({ tipe: "logo" })} />}</Match>
      <Match when={typeof props.res() === "string"}>{props.galat ?? <TampilanGalat />}</Match>
      <Match when={props.res() === null}>{props.kosong ?? <p class="p-4 text-center">Tidak ada data</p>}</Match>
    </Switch>
  );
}
