// One product of the grid: picture, name, price and remaining stock; a tap adds it to the order
// or, for a product with options, opens the variant choice.
import { Show, createSignal } from "solid-js";
import Boxes from "lucide-solid/icons/boxes";
import { teksJumlah } from "../foundation/helpers/bilangan";
import { GambarMedia } from "../foundation/media/GambarMedia";
import { ikonTetap } from "../foundation/media/ikonTetap";
import { Tampilkan } from "../foundation/dialogs/Tampilkan";
import type { Grup, ProdukEtalase } from "./etalase";
import { IkonRupiah } from "./IkonRupiah";
import { JendelaPilihVarian } from "./JendelaPilihVarian";
import { grupProduk, jumlahOpsi, pilihanAwal, tambahKePesanan, type AturPesanan, type ItemPesanan } from "./pesanan";
import { rupiahBulat } from "../foundation/helpers/format";

export interface PropsKartuProduk {
  produk: ProdukEtalase;
  "daftar-varian": Grup[];
  pesanan: () => ItemPesanan[];
  "atur-pesanan": AturPesanan;
  stok: (ni: string) => number;
}

// Copied into every card rather than drawn again: a grid holds thousands of cards.
const IkonHarga = ikonTetap(() => <IkonRupiah class="h-4 w-4 shrink-0" />);
const IkonStok = ikonTetap(() => <Boxes class="h-4 w-4 shrink-0" />);

export function KartuProduk(props: PropsKartuProduk) {
  // The product record of a card does not change while the card lives.
  const produk = props.produk;
  const grup = grupProduk(produk, props["daftar-varian"]);
  const grupBerpilihan = grup.filter((g) => g.sub.length > 0);
  const banyakOpsi = jumlahOpsi(produk, grup);
  const [form, aturForm] = createSignal<ItemPesanan>(pilihanAwal(produk, grupBerpilihan));
  const [jendela, aturJendela] = createSignal(false);
  // The dialog's mount is made on the first opening only: a grid holds thousands of cards.
  const [pernahDibuka, aturPernahDibuka] = createSignal(false);

  const sisa = () => props.stok(produk.ni);
  const habis = () => sisa() <= 0;

  const tutup = () => {
    aturJendela(false);
    aturForm(pilihanAwal(produk, grupBerpilihan));
  };
  const ketuk = () => {
    if (banyakOpsi > 0) {
      aturPernahDibuka(true);
      aturJendela(true);
    }
    else props["atur-pesanan"]((p) => tambahKePesanan(p, form()));
  };

  return (
    <>
      <button
        type="button"
        class="kartu-aktif relative min-h-48 overflow-hidden bg-white text-black"
        data-produk={produk.ni}
        onClick={ketuk}
      >
        <GambarMedia
          ni={produk.ni}
          media={produk.gambar}
          class={`h-32 w-full shrink-0 rounded-t-2xl bg-white${habis() ? " grayscale" : ""}`}
        />
        <Show when={banyakOpsi > 0}>
          <span class="absolute top-2 left-2 rounded-full bg-terang-biru px-2 py-1 text-xs text-white">
            {banyakOpsi + " Varian"}
          </span>
        </Show>
        <div class="flex w-full flex-col gap-2 p-3" classList={{ "text-gray-400": habis() }}>
          <p class="text-center font-bold">{produk.nama}</p>
          {/* Price at the left, stock at the right; on a card too narrow for both the stock
              moves under the price rather than into it. */}
          <div class="flex flex-wrap items-center gap-x-3 gap-y-1 text-sm whitespace-nowrap">
            <span class="flex items-center gap-1">
              {IkonHarga()}
              <span data-harga>{rupiahBulat(produk.harga).replace("Rp", "")}</span>
            </span>
            <span class="ml-auto flex items-center gap-1">
              {IkonStok()}
              <span data-sisa>{teksJumlah(sisa())}</span>
            </span>
          </div>
        </div>
      </button>
      <Show when={pernahDibuka()}>
        <Tampilkan nilai={jendela()}>
        {() => (
          <JendelaPilihVarian
            produk={produk}
            daftar-varian={grupBerpilihan}
            pesanan={props.pesanan}
            atur-pesanan={props["atur-pesanan"]}
            form={form}
            atur-form={aturForm}
            atur-ulang={tutup}
          />
        )}
        </Tampilkan>
      </Show>
    </>
  );
}
