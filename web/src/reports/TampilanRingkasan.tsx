// The summary view: a greeting, the report form, the business place's figures of the day set
// against the day before, and its latest sales. Both reads start when the view opens and are
// not repeated while it stays open.
import { For, type Accessor } from "solid-js";
import { teksJumlah } from "../foundation/helpers/bilangan";
import { formatRupiah } from "../foundation/helpers/format";
import { Memuat } from "../foundation/kit/Memuat";
import { muatSumber } from "../foundation/kit/sumber";
import { WadahData } from "../foundation/kit/WadahData";
import { Alamat } from "../server/alamat";
import { FormulirLaporan } from "./FormulirLaporan";
import { KartuAngka } from "./KartuAngka";
import { KartuPenjualan } from "./KartuPenjualan";
import { KartuRiwayat } from "./KartuRiwayat";
import { bacaDaftarRiwayat, bacaRingkasan, kueriRiwayat, type Ringkasan, type RiwayatTransaksi } from "./ringkasan";

const spinner = () => <Memuat M={() => ({ tipe: "lingkaran" })} />;

function Judul(props: { teks: string }) {
  return <h2 class="border-b-2 border-gray-300 pb-2 text-xl font-bold">{props.teks}</h2>;
}

function BagianPenjualan(props: { r: Ringkasan }) {
  const terjual = () => props.r["jumlah-produk-terjual"];
  return (
    <section class="flex flex-col gap-4" data-bagian="penjualan">
      <Judul teks="Penjualan" />
      <div class="grid grid-cols-4 gap-4">
        <KartuPenjualan judul="Penjualan Kotor" penjualan={props.r["penjualan-kotor"]} />
        <KartuPenjualan judul="Penjualan Bersih" penjualan={props.r["penjualan-bersih"]} />
        <KartuPenjualan judul="Laba Kotor" penjualan={props.r["laba-kotor"]} />
        <KartuPenjualan judul="Laba Bersih" penjualan={props.r["laba-bersih"]} />
      </div>
      <div class="grid grid-cols-4 gap-4">
        <KartuAngka judul="Diskon" nilai={formatRupiah({ angka: props.r.diskon / 100 })} />
        <KartuAngka judul="Jumlah Transaksi" nilai={teksJumlah(props.r["jumlah-transaksi"])} />
        <div class="kartu-non-aktif col-span-2 h-[8rem] p-4" data-produk-terjual>
          <p class="text-gray-500">Jumlah Produk Terjual</p>
          <div class="flex flex-1 items-center justify-around text-2xl font-bold">
            <span>{teksJumlah(terjual().jumlah)}</span>
            <span>{teksJumlah(terjual().berat)}</span>
            <span>{teksJumlah(terjual().volume)}</span>
            <span>{teksJumlah(terjual().panjang)}</span>
          </div>
        </div>
      </div>
    </section>
  );
}

export function TampilanRingkasan(props: { "ni-tempat-usaha": string; "nama-pengguna": string }) {
  // The place the view was opened for: each read is made once.
  const ni = props["ni-tempat-usaha"];
  const ringkasan = muatSumber(() => ({ alamat: Alamat.utama.ringkasan, muatan: ni }), bacaRingkasan);
  const riwayat = muatSumber(() => ({ alamat: Alamat.utama.riwayatTransaksi, muatan: kueriRiwayat(ni) }), bacaDaftarRiwayat);

  return (
    <div class="flex flex-col gap-8 p-4">
      <div class="grid grid-cols-2 items-end gap-4">
        <div>
          <h1 class="text-3xl font-bold">{`Halo, ${props["nama-pengguna"]}!`}</h1>
          <p>Berikut ringkasan bisnismu hari ini.</p>
        </div>
        <FormulirLaporan />
      </div>
      <WadahData res={ringkasan} memuat={spinner()}>
        {(r: Accessor<Ringkasan>) => <BagianPenjualan r={r()} />}
      </WadahData>
      <Judul teks="Riwayat Transaksi" />
      <WadahData res={riwayat} memuat={spinner()}>
        {(daftar: Accessor<RiwayatTransaksi[]>) => (
          <div class="grid grid-cols-3 gap-4" data-riwayat-transaksi>
            <For each={daftar()}>{(r) => <KartuRiwayat riwayat={r} />}</For>
          </div>
        )}
      </WadahData>
    </div>
  );
}
