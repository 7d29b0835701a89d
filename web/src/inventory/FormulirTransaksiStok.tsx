// The stock transaction form "Tambah Stok": the type, the supplier, and the product and
// raw-material lines picked from the items that the server offers for that supplier.
import type { Accessor, JSX } from "solid-js";
import { buatFormulirRekaman } from "../foundation/kit/formulirRekaman";
import { HalamanFormulir } from "../foundation/kit/HalamanFormulir";
import type { EntriPilihan } from "../foundation/fields/KolomIsian";
import { KolomPilihan } from "../foundation/fields/KolomPilihan";
import { Memuat } from "../foundation/kit/Memuat";
import { TombolPemilihDaftar } from "../foundation/kit/PemilihDaftar";
import { bacaKunci } from "../foundation/host/penyimpanan";
import { muatDaftarUnit } from "../foundation/kit/Satuan";
import { muatSumber } from "../foundation/kit/sumber";
import { WadahData } from "../foundation/kit/WadahData";
import { Alamat } from "../server/alamat";
import { bacaDaftarTeks } from "../server/balasan";
import { JendelaPilihBarangStok } from "./JendelaPilihBarangStok";
import { PEMILIH_BAHAN_BAKU } from "./bahanBaku";
import { muatDaftarPenyedia } from "./penyedia";
import {
  PERIKSA_TRANSAKSI_STOK,
  TRANSAKSI_STOK_BARU,
  bacaPilihanBarang,
  barisLengkap,
  buatTransaksiStok,
  kelompokkanTipe,
  type IsianTransaksiStok,
  type PilihanBarang,
} from "./transaksiStok";

type JenisBarang = "produk" | "bahan-baku";

const JENIS: Record<JenisBarang, { teks: string; judul: string; kosong: string }> = {
  produk: { teks: "Produk", judul: "Pilih Produk", kosong: "Tidak ada produk yang tersedia" },
  "bahan-baku": PEMILIH_BAHAN_BAKU,
};

const pilihanTeks = (daftar: string[]): EntriPilihan[] => daftar.map((t) => ({ nama: t, nilai: t }));

function Lingkaran(): JSX.Element {
  return <Memuat M={() => ({ tipe: "lingkaran" })} />;
}

export function FormulirTransaksiStok(): JSX.Element {
  const tipe = muatSumber(() => ({ alamat: Alamat.modul.tipeTransaksi }), bacaDaftarTeks);
  const unit = muatDaftarUnit();
  const penyedia = muatDaftarPenyedia();
  // Only ever created: no record is read.
  const f = buatFormulirRekaman<IsianTransaksiStok>({
    awal: TRANSAKSI_STOK_BARU,
    alamat: Alamat.manajemen.transaksiStok,
    periksa: PERIKSA_TRANSAKSI_STOK,
    muatan: async (_, niTempatUsaha, t) => buatTransaksiStok(niTempatUsaha, await bacaKunci({ kunci: "NiSesi" }), t),
  });
  const t = f.rekaman;
  // The item choices of the place and the chosen supplier, read again whenever it changes.
  const barang = muatSumber(async () => {
    const niPenyedia = t["ni-penyedia"];
    return {
      alamat: Alamat.manajemen.transaksiStok.satu,
      muatan: { "ni-tempat-usaha": await bacaKunci({ kunci: "NiTempatUsaha" }), "ni-penyedia": niPenyedia },
    };
  }, bacaPilihanBarang);

  // The lines belong to the supplier they were picked for: a new supplier discards them.
  const aturPenyedia = (ni: string) => f.atur({ "ni-penyedia": ni, produk: [], "bahan-baku": [] });

  const tombolBarang = (pilihan: Accessor<PilihanBarang>, jenis: JenisBarang) => (
    <TombolPemilihDaftar
      {...JENIS[jenis]}
      daftar={() => pilihan()[jenis]}
      dipilih={() => t[jenis]}
      atur-form={(baris) => f.atur(jenis, barisLengkap(baris))}
      gagal={f.notifikasi.gagal}
      jendela={(p) => <JendelaPilihBarangStok {...p} daftar-satuan={unit} />}
    />
  );

  return (
    <HalamanFormulir formulir={f} judul="Tambah Stok">
      <div class="flex flex-col gap-4">
        <WadahData res={tipe} memuat={<Lingkaran />}>
          {(daftar: Accessor<string[]>) => {
            const grup = () => kelompokkanTipe(daftar());
            return (
              <KolomPilihan
                teks="Pilih tipe transaksi *"
                pilihan={[]}
                grup={[
                  { nama: "(+)", pilihan: pilihanTeks(grup().tambah) },
                  { nama: "(-)", pilihan: pilihanTeks(grup().kurang) },
                ]}
                {...f.ikat("tipe-transaksi")}
              />
            );
          }}
        </WadahData>
        <WadahData res={penyedia} memuat={<Lingkaran />} kosong={[]}>
          {(daftar: Accessor<{ ni: string; nama: string }[]>) => (
            <KolomPilihan
              teks="Pilih penyedia"
              pilihan={daftar().map((p) => ({ nama: p.nama, nilai: p.ni }))}
              nilai={t["ni-penyedia"]}
              atur-nilai={aturPenyedia}
            />
          )}
        </WadahData>
        <WadahData res={barang} memuat={<Lingkaran />}>
          {(pilihan: Accessor<PilihanBarang>) => (
            <div class="grid grid-cols-2 gap-4">
              {tombolBarang(pilihan, "produk")}
              {tombolBarang(pilihan, "bahan-baku")}
            </div>
          )}
        </WadahData>
      </div>
    </HalamanFormulir>
  );
}
