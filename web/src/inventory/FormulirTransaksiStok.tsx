// The stock transaction form "Tambah Stok": the type, the supplier, and the product and
// raw-material lines picked from the items that the server offers for that supplier.
import { createSignal, type Accessor, type JSX } from "solid-js";
import { buatFormulirRekaman } from "../foundation/formulirRekaman";
import { HalamanFormulir } from "../foundation/HalamanFormulir";
import type { DataJendelaPilihPilihan } from "../foundation/JendelaPilihPilihan";
import type { EntriPilihan } from "../foundation/KolomIsian";
import { KolomPilihan } from "../foundation/KolomPilihan";
import { Memuat } from "../foundation/Memuat";
import { BacaKunci } from "../foundation/penyimpanan";
import { muatDaftarUnit } from "../foundation/Satuan";
import { muatSumber } from "../foundation/sumber";
import { Tampilkan } from "../foundation/Tampilkan";
import { TombolPilih } from "../foundation/TombolPilih";
import { WadahData } from "../foundation/WadahData";
import { Alamat } from "../server/alamat";
import { bacaDaftarTeks } from "../server/balasan";
import { PanggilApi } from "../server/panggilApi";
import { JendelaPilihBarangStok } from "./JendelaPilihBarangStok";
import { bacaDaftarPenyedia } from "./penyedia";
import {
  PERIKSA_TRANSAKSI_STOK,
  TRANSAKSI_STOK_BARU,
  bacaPilihanBarang,
  barisLengkap,
  buatTransaksiStok,
  kelompokkanTipe,
  type BarisStok,
  type EntriBarang,
  type IsianTransaksiStok,
  type PilihanBarang,
} from "./transaksiStok";

export const PESAN_TIDAK_ADA_PRODUK = "Tidak ada produk yang tersedia";
export const PESAN_TIDAK_ADA_BAHAN_BAKU = "Tidak ada bahan baku yang tersedia";

type JenisBarang = "produk" | "bahan-baku";

const JENIS: Record<JenisBarang, { teks: string; judul: string; kosong: string }> = {
  produk: { teks: "Produk", judul: "Pilih Produk", kosong: PESAN_TIDAK_ADA_PRODUK },
  "bahan-baku": { teks: "Bahan baku", judul: "Pilih Bahan Baku", kosong: PESAN_TIDAK_ADA_BAHAN_BAKU },
};

const pilihanTeks = (daftar: string[]): EntriPilihan[] => daftar.map((t) => ({ nama: t, nilai: t }));

function Lingkaran(): JSX.Element {
  return <Memuat M={() => ({ tipe: "lingkaran" })} />;
}

export function FormulirTransaksiStok(): JSX.Element {
  const niTempatUsaha = BacaKunci({ kunci: "NiTempatUsaha" });
  const tipe = muatSumber(() => ({ alamat: Alamat.modul.tipeTransaksi }), bacaDaftarTeks);
  const unit = muatDaftarUnit();
  const penyedia = muatSumber(
    async () => ({ alamat: Alamat.manajemen.penyedia.daftar, muatan: await niTempatUsaha }),
    bacaDaftarPenyedia,
  );
  const f = buatFormulirRekaman<IsianTransaksiStok>({
    awal: TRANSAKSI_STOK_BARU,
    // Only ever created: no record is read.
    ni: () => "",
    periksa: PERIKSA_TRANSAKSI_STOK,
    kirim: async (t) =>
      PanggilApi({
        alamat: Alamat.manajemen.transaksiStok.simpan,
        muatan: buatTransaksiStok(await niTempatUsaha, await BacaKunci({ kunci: "NiSesi" }), t),
      }),
  });
  const t = f.rekaman;
  // The item choices of the place and the chosen supplier, read again whenever it changes.
  const barang = muatSumber(() => {
    const niPenyedia = t["ni-penyedia"];
    return niTempatUsaha.then((ni) => ({
      alamat: Alamat.manajemen.transaksiStok.satu,
      muatan: { "ni-tempat-usaha": ni, "ni-penyedia": niPenyedia },
    }));
  }, bacaPilihanBarang);

  // The lines belong to the supplier they were picked for: a new supplier discards them.
  const aturPenyedia = (ni: string) => f.atur({ "ni-penyedia": ni, produk: [], "bahan-baku": [] });

  const [pemilih, aturPemilih] = createSignal<DataJendelaPilihPilihan<EntriBarang, BarisStok[]> | null>(null);
  const pilihBarang = (pilihan: PilihanBarang, jenis: JenisBarang) => {
    const daftar = pilihan[jenis];
    if (daftar === null) return f.notifikasi.gagal(JENIS[jenis].kosong);
    aturPemilih({
      judul: JENIS[jenis].judul,
      pilihan: daftar,
      dipilih: t[jenis],
      "atur-form": (baris) => f.atur(jenis, barisLengkap(baris)),
      "atur-ulang": () => aturPemilih(null),
    });
  };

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
                nilai={t["tipe-transaksi"]}
                atur-nilai={(v) => f.atur("tipe-transaksi", v)}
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
              <TombolPilih teks="Produk" jumlah={t.produk.length} fungsi={() => pilihBarang(pilihan(), "produk")} />
              <TombolPilih
                teks="Bahan baku"
                jumlah={t["bahan-baku"].length}
                fungsi={() => pilihBarang(pilihan(), "bahan-baku")}
              />
            </div>
          )}
        </WadahData>
      </div>
      <Tampilkan nilai={pemilih()}>
        {(p) => (
          <JendelaPilihBarangStok
            jendela-pilih-pilihan={p}
            daftar-satuan-jumlah={unit["daftar-satuan-jumlah"]()}
            daftar-satuan-berat={unit["daftar-satuan-berat"]()}
            daftar-satuan-volume={unit["daftar-satuan-volume"]()}
            daftar-satuan-panjang={unit["daftar-satuan-panjang"]()}
          />
        )}
      </Tampilkan>
    </HalamanFormulir>
  );
}
