// The plain cards of the stock overview: lines of "label: value" over the record's name.
import { For, type JSX } from "solid-js";
import { teksJumlah } from "../foundation/helpers/bilangan";
import type { Satuan } from "../foundation/kit/Satuan";
import { teksHargaStok, teksSatuanStok } from "./ringkasanStok";

/** A grey card: its lines, vertically centred in the space left, over the bold name. */
export function KartuRingkas(props: { baris: [string, string][]; nama: string }): JSX.Element {
  return (
    <div class="kartu-non-aktif gap-2 p-2" data-kartu-stok={props.nama}>
      <div class="flex flex-1 flex-col justify-center text-left text-sm">
        <For each={props.baris}>
          {([label, nilai]) => (
            <div class="grid grid-cols-[4rem_1fr]">
              <span>{label}</span>
              <span class="break-all">{": " + nilai}</span>
            </div>
          )}
        </For>
      </div>
      <p class="text-center font-bold">{props.nama}</p>
    </div>
  );
}

export interface PropsKartuStok {
  sku: string;
  nama: string;
  harga: number;
  satuan: Satuan;
  stok: number;
}

/** One product or raw material: price, unit and stock. The SKU is carried but not shown. */
export function KartuStok(props: PropsKartuStok): JSX.Element {
  return (
    <KartuRingkas
      nama={props.nama}
      baris={[
        ["Harga", teksHargaStok(props.harga)],
        ["Satuan", teksSatuanStok(props.satuan)],
        ["Stok", teksJumlah(props.stok)],
      ]}
    />
  );
}
