// One line of the order: name, options and line total, with minus (tap, or hold 500 ms to remove)
// and plus (only while the product's remaining stock is above 0).
import { Show, onCleanup } from "solid-js";
import Minus from "lucide-solid/icons/minus";
import Plus from "lucide-solid/icons/plus";
import { teksJumlah } from "../foundation/helpers/bilangan";
import { formatRupiah } from "../foundation/helpers/format";
import { aturJumlah, jumlahSetelahKurang, totalBaris, type AturPesanan, type ItemPesanan } from "./pesanan";

export const LAMA_TAHAN_KURANG = 500;

export interface PropsBarisPesanan {
  indeks: number;
  pesanan: ItemPesanan;
  "atur-pesanan": AturPesanan;
  stok: (ni: string) => number;
}

export function BarisPesanan(props: PropsBarisPesanan) {
  // The new quantity is worked out from the line as the order holds it at that moment.
  const ubah = (jumlahBaru: (l: ItemPesanan) => number) =>
    props["atur-pesanan"]((p) => {
      const l = p[props.indeks];
      return l ? aturJumlah(p, props.indeks, jumlahBaru(l)) : p;
    });

  let waktu: ReturnType<typeof setTimeout> | undefined;
  // After a hold has removed the line, the click that ends the press belongs to nobody.
  let ditahan = false;
  const henti = () => {
    if (waktu !== undefined) clearTimeout(waktu);
    waktu = undefined;
  };
  onCleanup(henti);
  const tekan = (e: MouseEvent) => {
    if (e.button !== 0) return;
    henti();
    ditahan = false;
    waktu = setTimeout(() => {
      waktu = undefined;
      ditahan = true;
      ubah(() => 0);
    }, LAMA_TAHAN_KURANG);
  };
  const ketukKurang = () => {
    if (ditahan) {
      ditahan = false;
      return;
    }
    ubah(jumlahSetelahKurang);
  };

  const bolehTambah = () => props.stok(props.pesanan.ni) > 0;

  return (
    <div class="flex items-center justify-between gap-2 border-b border-gray-200 px-4 py-2" data-baris={props.indeks}>
      <div class="flex min-w-0 flex-col">
        <p class="text-sm">{props.pesanan.nama}</p>
        <p class="text-sm text-gray-400">{props.pesanan.varian.map((v) => v.nama).join(", ")}</p>
        <p data-total-baris>{formatRupiah({ angka: totalBaris(props.pesanan) })}</p>
      </div>
      <div class="flex shrink-0 items-center gap-2">
        <button
          type="button"
          aria-label="Kurangi"
          class="tombol-terang-biru flex h-12 w-12 items-center justify-center p-0"
          onMouseDown={tekan}
          onMouseUp={henti}
          onMouseLeave={henti}
          onClick={ketukKurang}
        >
          <Minus />
        </button>
        <p class="min-w-6 text-center" data-jumlah>
          {teksJumlah(props.pesanan.jumlah)}
        </p>
        <Show
          when={bolehTambah()}
          fallback={
            <div aria-label="Tambah" aria-disabled="true" class="tombol-non-aktif flex h-12 w-12 items-center justify-center p-0">
              <Plus />
            </div>
          }
        >
          <button
            type="button"
            aria-label="Tambah"
            class="tombol-terang-biru flex h-12 w-12 items-center justify-center p-0"
            onClick={() => ubah((l) => l.jumlah + 1)}
          >
            <Plus />
          </button>
        </Show>
      </div>
    </div>
  );
}
