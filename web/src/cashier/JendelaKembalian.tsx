// The change after a sale. Only "Selesai" closes it; "Cetak Struk" sends the receipt again.
import { BingkaiJendela } from "../foundation/dialogs/BingkaiJendela";
import { rupiahBulat } from "../foundation/helpers/format";

export interface PropsJendelaKembalian {
  kembalian: number;
  "fungsi-cetak-struk": () => void;
  "atur-ulang": () => void;
}

const tetapTerbuka = () => {};

export function JendelaKembalian(props: PropsJendelaKembalian) {
  return (
    <BingkaiJendela atur-ulang={tetapTerbuka}>
      <div class="absolute inset-0 bg-black/40" />
      <div class="kartu-non-aktif relative z-10 m-auto min-w-[25rem] items-center gap-4 bg-white p-8">
        <h2 class="text-xl font-bold">Kembalian</h2>
        <p class="text-5xl font-bold" data-kembalian>
          {rupiahBulat(props.kembalian)}
        </p>
        <div class="flex w-full gap-4">
          <button type="button" class="tombol-terang-biru grow" onClick={() => props["fungsi-cetak-struk"]()}>
            Cetak Struk
          </button>
          <button type="button" class="tombol-terang-biru grow" onClick={() => props["atur-ulang"]()}>
            Selesai
          </button>
        </div>
      </div>
    </BingkaiJendela>
  );
}
