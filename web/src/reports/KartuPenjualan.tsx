// A figure card of the summary: today's amount and, when both days are above 0, the line that
// sets it against yesterday.
import { Show } from "solid-js";
import Triangle from "lucide-solid/icons/triangle";
import { formatRupiah } from "../foundation/helpers/format";
import { bandingkan, type PenjualanHarian } from "./ringkasan";

export function KartuPenjualan(props: { judul: string; penjualan: PenjualanHarian }) {
  const banding = () => bandingkan(props.penjualan);
  return (
    <div class="kartu-non-aktif h-[10rem] p-4">
      <p class="text-gray-500">{props.judul}</p>
      <p class="flex flex-1 items-center justify-center text-center text-2xl font-bold">
        {formatRupiah({ angka: props.penjualan["hari-ini"] / 100 })}
      </p>
      <Show when={banding()}>
        {(b) => (
          <p
            data-perbandingan={b().naik ? "naik" : "turun"}
            class="flex items-center justify-center gap-1 text-sm"
            classList={{ "text-green-600": b().naik, "text-red-500": !b().naik }}
          >
            <Triangle size={12} fill="currentColor" classList={{ "rotate-180": !b().naik }} aria-hidden="true" />
            <span>{`${b().selisih} (${b().rasio} %)`}</span>
          </p>
        )}
      </Show>
    </div>
  );
}
