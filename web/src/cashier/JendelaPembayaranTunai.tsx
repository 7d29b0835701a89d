// The cash dialog: a keypad and quick amounts build the amount received; "Bayar" takes it.
import { For, createSignal } from "solid-js";
import { BingkaiJendela } from "../foundation/dialogs/BingkaiJendela";
import { LatarJendela } from "./LatarJendela";
import { NOMINAL_CEPAT, TOMBOL_KALKULATOR, tambahNominal, tekanAngka } from "./kalkulator";
import { rupiahBulat } from "../foundation/helpers/format";
import type { PertukaranTunai } from "./transaksi";

export interface PesanPanel {
  status: string;
  teks: string;
}

export interface PropsJendelaPembayaranTunai {
  total: () => number;
  "atur-n": (n: PesanPanel) => void;
  "atur-pertukaran-tunai": (p: PertukaranTunai) => void;
  "atur-jendela-kalkulator": (buka: boolean) => void;
  fungsi: () => void;
  "atur-ulang": () => void;
}

export function JendelaPembayaranTunai(props: PropsJendelaPembayaranTunai) {
  const [jumlah, aturJumlah] = createSignal(0);

  const bayar = () => {
    const diterima = jumlah();
    const total = props.total();
    if (total > diterima) {
      props["atur-n"]({ status: "G", teks: "Uang yang diterima kurang" });
      return;
    }
    props["atur-pertukaran-tunai"]({ diterima, kembalian: diterima - total });
    props["atur-jendela-kalkulator"](false);
    props.fungsi();
  };

  return (
    <BingkaiJendela atur-ulang={props["atur-ulang"]}>
      <LatarJendela atur-ulang={props["atur-ulang"]} />
      <div class="relative z-10 m-auto flex flex-col gap-4 rounded-2xl bg-white p-8">
        <h2 class="text-xl font-bold">Pembayaran Tunai</h2>
        <p class="border-b-2 border-gray-200 pb-2 text-center text-5xl font-bold" data-jumlah-tunai>
          {rupiahBulat(jumlah())}
        </p>
        <div class="flex gap-4">
          <div class="grid grid-cols-3 gap-2">
            <For each={TOMBOL_KALKULATOR}>
              {(t) => (
                <button
                  type="button"
                  class="tombol-terang-biru h-24 w-24 text-2xl"
                  onClick={() => aturJumlah((j) => (t === "AC" ? 0 : tekanAngka(j, t)))}
                >
                  {t}
                </button>
              )}
            </For>
          </div>
          <div class="flex flex-col justify-between gap-2">
            <div class="grid grid-flow-col grid-rows-4 gap-2">
              <For each={NOMINAL_CEPAT}>
                {(n) =>
                  n === null ? (
                    <div />
                  ) : (
                    <button type="button" class="tombol-terang-biru" onClick={() => aturJumlah((j) => tambahNominal(j, n))}>
                      {rupiahBulat(n)}
                    </button>
                  )
                }
              </For>
            </div>
            <button type="button" class="tombol-terang-biru" onClick={bayar}>
              Bayar
            </button>
          </div>
        </div>
      </div>
    </BingkaiJendela>
  );
}
