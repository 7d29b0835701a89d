// The unit select of the product and raw-material forms: units grouped by dimension.
import { For, Show, createEffect } from "solid-js";
import { IkonPanah } from "./IkonPanah";
import { Memuat } from "./Memuat";
import { namaDimensi, namaSatuan, type Satuan } from "./Satuan";

type Daftar = unknown; // a list as the server gave it; undefined while it has not arrived

export interface PropsKolomSatuan {
  satuan: Satuan;
  "atur-satuan": (satuan: Satuan) => void;
  "daftar-satuan": Daftar;
  "daftar-satuan-jumlah": Daftar;
  "daftar-satuan-berat": Daftar;
  "daftar-satuan-volume": Daftar;
  "daftar-satuan-panjang": Daftar;
}

function teksDaftar(daftar: Daftar): string[] {
  return Array.isArray(daftar) ? daftar.filter((x): x is string => typeof x === "string") : [];
}

export function KolomSatuan(props: PropsKolomSatuan) {
  // A list answered with a failure counts as arrived: what did arrive is listed.
  const siap = () =>
    [
      props["daftar-satuan"],
      props["daftar-satuan-jumlah"],
      props["daftar-satuan-berat"],
      props["daftar-satuan-volume"],
      props["daftar-satuan-panjang"],
    ].every((d) => d !== undefined);
  return (
    <Show when={siap()} fallback={<Memuat M={() => ({ tipe: "lingkaran" })} />}>
      <PilihSatuan {...props} />
    </Show>
  );
}

function PilihSatuan(props: PropsKolomSatuan) {
  const unitDimensi = (dimensi: string): string[] => {
    switch (dimensi) {
      case "Jumlah":
        return teksDaftar(props["daftar-satuan-jumlah"]);
      case "Berat":
        return teksDaftar(props["daftar-satuan-berat"]);
      case "Volume":
        return teksDaftar(props["daftar-satuan-volume"]);
      case "Panjang":
        return teksDaftar(props["daftar-satuan-panjang"]);
      default:
        return [];
    }
  };
  const dimensi = () =>
    (Array.isArray(props["daftar-satuan"]) ? props["daftar-satuan"] : []).map(namaDimensi);

  const pilih = (el: HTMLSelectElement) => {
    const opsi = el.selectedOptions[0];
    const grup = opsi?.parentElement;
    if (!opsi || opsi.value === "" || !(grup instanceof HTMLOptGroupElement)) {
      props["atur-satuan"]({});
      return;
    }
    props["atur-satuan"]({ [grup.label]: opsi.value });
  };

  let el!: HTMLSelectElement;
  // The chosen value follows the current unit, once the choices for it exist.
  createEffect(() => {
    for (const d of dimensi()) void unitDimensi(d);
    const nama = namaSatuan(props.satuan);
    const grup = Object.keys(props.satuan ?? {})[0];
    const opsi = Array.from(el.options);
    const diGrup = (o: HTMLOptionElement) =>
      o.parentElement instanceof HTMLOptGroupElement && o.parentElement.label === grup;
    const cocok =
      opsi.find((o) => o.value === nama && diGrup(o)) ?? opsi.find((o) => o.value === nama);
    if (cocok) cocok.selected = true;
    else el.selectedIndex = 0;
  });

  return (
    <div class="relative">
      <select
        ref={el}
        class="tombol-terang-biru w-full appearance-none pr-10"
        onChange={(e) => pilih(e.currentTarget)}
      >
        <option value="">Pilih satuan *</option>
        <For each={dimensi()}>
          {(d) => (
            <optgroup label={d}>
              <For each={unitDimensi(d)}>{(u) => <option value={u}>{u}</option>}</For>
            </optgroup>
          )}
        </For>
      </select>
      <IkonPanah class="absolute top-1/2 right-4 -translate-y-1/2 text-white" />
    </div>
  );
}
