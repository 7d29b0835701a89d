// The variant choice of one product: one block of options per variant group, "Tambah" adds.
import { For, Show } from "solid-js";
import { BingkaiJendela } from "../foundation/dialogs/BingkaiJendela";
import { LatarJendela } from "./LatarJendela";
import type { Grup, ProdukEtalase } from "./etalase";
import { opsi, tambahKePesanan, type AturPesanan, type ItemPesanan } from "./pesanan";
import { rupiahBulat } from "../foundation/helpers/format";

export interface PropsJendelaPilihVarian {
  produk: ProdukEtalase;
  "daftar-varian": Grup[];
  pesanan: () => ItemPesanan[];
  "atur-pesanan": AturPesanan;
  form: () => ItemPesanan;
  "atur-form": (f: ItemPesanan) => void;
  "atur-ulang": () => void;
}

export function JendelaPilihVarian(props: PropsJendelaPilihVarian) {
  const pilih = (indeksGrup: number, o: { ni: string; nama: string }) => {
    const f = props.form();
    const varian = f.varian.slice();
    varian[indeksGrup] = opsi(props.produk, o);
    props["atur-form"]({ ...f, varian });
  };
  const tambah = () => {
    props["atur-pesanan"]((p) => tambahKePesanan(p, props.form()));
    props["atur-ulang"]();
  };

  return (
    <BingkaiJendela atur-ulang={props["atur-ulang"]}>
      <LatarJendela atur-ulang={props["atur-ulang"]} />
      <div class="relative z-10 m-auto flex max-h-[90vh] w-[35rem] flex-col gap-4 overflow-auto rounded-2xl bg-white p-8">
        <div class="flex items-baseline justify-between gap-4">
          <h2 class="text-2xl font-bold">Pilih Varian</h2>
          <p class="text-sm text-gray-400">{props.produk.nama + " " + rupiahBulat(props.produk.harga)}</p>
        </div>
        <For each={props["daftar-varian"]}>
          {(g, i) => (
            <div class="flex flex-col gap-2" data-grup={g.nama}>
              <div class="flex items-center gap-2">
                <p class="font-bold">{g.nama}</p>
                <hr class="grow border-gray-200" />
              </div>
              <div class="grid grid-cols-4 gap-2">
                <For each={g.sub}>
                  {(o) => {
                    const dipilih = () => props.form().varian[i()]?.ni === o.ni;
                    const harga = opsi(props.produk, o).harga;
                    return (
                      <button
                        type="button"
                        class={dipilih() ? "tombol-non-aktif" : "tombol-terang-biru"}
                        aria-pressed={dipilih()}
                        onClick={() => !dipilih() && pilih(i(), o)}
                      >
                        <p>{o.nama}</p>
                        <Show when={harga > 0}>
                          <p class="text-xs">{"+ " + rupiahBulat(harga)}</p>
                        </Show>
                      </button>
                    );
                  }}
                </For>
              </div>
            </div>
          )}
        </For>
        <button type="button" class="tombol-terang-biru" onClick={tambah}>
          Tambah
        </button>
      </div>
    </BingkaiJendela>
  );
}
