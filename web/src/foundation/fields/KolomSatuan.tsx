// The unit select of the product and raw-material forms: units grouped by dimension.
import { For, Show, createEffect } from "solid-js";
import { ada } from "../../server/balasan";
import { Memuat } from "../kit/Memuat";
import { PilihanUtama } from "./PilihanUtama";
import { namaDimensi, namaSatuan, pilihanUnit, unitTiba, type DaftarSatuanDimuat, type Satuan } from "../kit/Satuan";

export interface PropsKolomSatuan {
  /** The current unit. */
  nilai: Satuan;
  "atur-nilai": (satuan: Satuan) => void;
  /** The dimension list and the four unit lists, as the form loads them (`muatDaftarSatuan`). */
  "daftar-satuan": DaftarSatuanDimuat;
}

export function KolomSatuan(props: PropsKolomSatuan) {
  // A list answered with a failure counts as arrived: what did arrive is listed.
  const siap = () => props["daftar-satuan"]["daftar-satuan"]() !== undefined && unitTiba(props["daftar-satuan"]);
  return (
    <Show when={siap()} fallback={<Memuat M={() => ({ tipe: "lingkaran" })} />}>
      <PilihSatuan {...props} />
    </Show>
  );
}

function PilihSatuan(props: PropsKolomSatuan) {
  const unitDimensi = (dimensi: string): string[] => pilihanUnit(props["daftar-satuan"], dimensi).map((u) => u.nilai);
  const dimensi = () => {
    const d = props["daftar-satuan"]["daftar-satuan"]();
    return (ada(d) ? d : []).map(namaDimensi);
  };

  const pilih = (el: HTMLSelectElement) => {
    const opsi = el.selectedOptions[0];
    const grup = opsi?.parentElement;
    if (!opsi || opsi.value === "" || !(grup instanceof HTMLOptGroupElement)) {
      props["atur-nilai"]({});
      return;
    }
    props["atur-nilai"]({ [grup.label]: opsi.value });
  };

  let el!: HTMLSelectElement;
  // The chosen value follows the current unit, once the choices for it exist.
  createEffect(() => {
    for (const d of dimensi()) void unitDimensi(d);
    const nama = namaSatuan(props.nilai);
    const grup = Object.keys(props.nilai ?? {})[0];
    const opsi = Array.from(el.options);
    const diGrup = (o: HTMLOptionElement) =>
      o.parentElement instanceof HTMLOptGroupElement && o.parentElement.label === grup;
    const cocok =
      opsi.find((o) => o.value === nama && diGrup(o)) ?? opsi.find((o) => o.value === nama);
    if (cocok) cocok.selected = true;
    else el.selectedIndex = 0;
  });

  return (
    <PilihanUtama ref={el} ubah={pilih}>
      <option value="">Pilih satuan *</option>
      <For each={dimensi()}>
        {(d) => (
          <optgroup label={d}>
            <For each={unitDimensi(d)}>{(u) => <option value={u}>{u}</option>}</For>
          </optgroup>
        )}
      </For>
    </PilihanUtama>
  );
}
