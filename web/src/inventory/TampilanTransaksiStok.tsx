// The main screen's view at "Persediaan|Transaksi Stok": the place's suppliers, products and
// raw materials with their stock, the way into the stock transaction form, and its own empty
// screen.
import { For, Show, type Accessor, type JSX } from "solid-js";
import { KanvasLottie } from "../foundation/media/KanvasLottie";
import { muatSumber } from "../foundation/kit/sumber";
import { TombolTetap, useBukaFormulir } from "../foundation/kit/TampilanDaftar";
import { WadahData } from "../foundation/kit/WadahData";
import { Alamat } from "../server/alamat";
import { KartuRingkas, KartuStok } from "./KartuStok";
import { bacaRingkasanStok, type RingkasanStok } from "./ringkasanStok";
import { JalurFormulir } from "../frame/jalur";

/** A section: its heading over a grid of five columns; left out when its list is missing or empty. */
function Bagian<T>(props: { judul: string; daftar: T[] | undefined; children: (e: T) => JSX.Element }): JSX.Element {
  return (
    <Show when={props.daftar?.length}>
      <section class="flex flex-col gap-4" data-bagian={props.judul}>
        <h2 class="border-b pb-4 text-xl font-bold">{props.judul}</h2>
        <div class="grid grid-cols-5 gap-4">
          <For each={props.daftar}>{(e) => props.children(e)}</For>
        </div>
      </section>
    </Show>
  );
}

/** The empty screen: like the empty-state view, with its own hint and no tap action. */
function LayarKosongStok(): JSX.Element {
  return (
    <button type="button" class="relative flex h-full w-full flex-col items-center p-8">
      <KanvasLottie sumber="/panduan/Discover.lottie" class="h-[50vh]" />
      <div class="flex flex-col gap-8">
        <h2 class="text-[1.5rem] font-bold">Belum ada produk dan bahan baku yang tersedia</h2>
        <p class="mx-48">
          Gunakan fitur ini untuk menambah, mengurangi, atau menyesuaikan stok sesuai kondisi aktual.
        </p>
      </div>
      <p class="absolute bottom-8 text-sm text-gray-400">Kamu bisa buat produk atau bahan baku terlebih dahulu</p>
    </button>
  );
}

export function TampilanTransaksiStok(props: { "ni-tempat-usaha": string }): JSX.Element {
  const ni = props["ni-tempat-usaha"];
  const ringkasan = muatSumber(() => ({ alamat: Alamat.manajemen.transaksiStok.daftar, muatan: ni }), bacaRingkasanStok);
  const buka = useBukaFormulir(JalurFormulir.transaksiStok);
  return (
    <WadahData res={ringkasan} kosong={<LayarKosongStok />}>
      {(r: Accessor<RingkasanStok>) => (
        <>
          <div class="flex flex-col gap-4 p-4">
            <Bagian judul="Penyedia" daftar={r().penyedia}>
              {(p) => (
                <KartuRingkas
                  nama={p.nama}
                  baris={[
                    ["Surel", p["alamat-surel"]],
                    ["No. Telp", p["nomor-telepon"]],
                  ]}
                />
              )}
            </Bagian>
            <Bagian judul="Produk" daftar={r().produk}>
              {(e) => <KartuStok {...e} />}
            </Bagian>
            <Bagian judul="Bahan Baku" daftar={r()["bahan-baku"]}>
              {(e) => <KartuStok {...e} />}
            </Bagian>
          </div>
          <TombolTetap fungsi={() => buka()}>Tambah Transaksi Stok</TombolTetap>
        </>
      )}
    </WadahData>
  );
}
