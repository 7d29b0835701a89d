// One sale of the recent-sales history: number, order type, customer and time; payment type and
// total; one row per sold line; the discount (only above 0) and the subtotal.
import { For, Show } from "solid-js";
import { formatRupiah, singkatJumlah } from "../foundation/helpers/format";
import type { RiwayatTransaksi } from "./ringkasan";

const rupiah = (seratus: number) => formatRupiah({ angka: seratus / 100 });

export function KartuRiwayat(props: { riwayat: RiwayatTransaksi }) {
  const r = () => props.riwayat;
  return (
    <div class="kartu-non-aktif gap-4 p-4" data-riwayat>
      <div class="flex justify-between gap-4">
        <div>
          <p>
            <span class="font-bold">{"#" + r().nomor}</span>
            <span class="ml-4">{r()["tipe-pesanan"]}</span>
          </p>
          <p class="text-sm text-gray-600">{`${r()["nama-pemesan"]} • ${r().waktu}`}</p>
        </div>
        <div class="text-right">
          <p class="text-xs">{r()["metode-pembayaran"]}</p>
          <p class="font-bold">{rupiah(r().total)}</p>
        </div>
      </div>
      <div class="flex flex-col gap-2 text-sm">
        <For each={r().produk}>
          {(b) => (
            <div class="flex justify-between gap-4" data-baris-riwayat>
              <div>
                <p>
                  <span>{singkatJumlah(b.jumlah)}</span> <span>{b.nama}</span>
                </p>
                <Show when={b.varian.length > 0}>
                  <p class="text-xs text-gray-500">{b.varian.join(" | ")}</p>
                </Show>
              </div>
              <p class="shrink-0">{rupiah(b.harga)}</p>
            </div>
          )}
        </For>
      </div>
      <div class="flex flex-col gap-1 text-sm">
        <Show when={r().diskon > 0}>
          <p class="flex justify-between" data-diskon>
            <span>Diskon</span>
            <span>{rupiah(r().diskon)}</span>
          </p>
        </Show>
        <p class="flex justify-between">
          <span>Subtotal</span>
          <span>{rupiah(r().subtotal)}</span>
        </p>
      </div>
    </div>
  );
}
