// The product form at /manajemen/produk/edit: a new product, or the one named by `?ni`. Beside
// its fields it reads the place's categories, variant groups, suppliers and raw materials once,
// for the five picker buttons.
import type { JSX } from "solid-js";
import { unwrap } from "solid-js/store";
import { HalamanFormulir } from "../foundation/kit/HalamanFormulir";
import { KolomBilangan } from "../foundation/fields/KolomBilangan";
import { KolomIsian } from "../foundation/fields/KolomIsian";
import { KolomPindai } from "../foundation/fields/KolomPindai";
import { KolomSatuan } from "../foundation/fields/KolomSatuan";
import { KolomStatus, muatStatus } from "../foundation/fields/KolomStatus";
import { TombolPemilihDaftar } from "../foundation/kit/PemilihDaftar";
import { PilihGambar } from "../foundation/media/PilihGambar";
import { muatDaftarSatuan, unitTiba } from "../foundation/kit/Satuan";
import { buatFormulirRekaman, muatDaftarTempatUsaha, periksaSesi } from "../foundation/kit/formulirRekaman";
import { Alamat } from "../server/alamat";
import { ada } from "../server/balasan";
import { JendelaPilihBahanBaku } from "./JendelaPilihBahanBaku";
import { JendelaPilihBahanBakuVarian } from "./JendelaPilihBahanBakuVarian";
import { JendelaPilihKategori } from "./JendelaPilihKategori";
import { JendelaPilihVarianHarga } from "./JendelaPilihVarianHarga";
import { bacaDaftarKelompok } from "./kelompok";
import { PEMILIH_BAHAN_BAKU, bacaDaftarBahanBakuBersatuan } from "../inventory/bahanBaku";
import { PEMILIH_PENYEDIA, muatDaftarPenyedia } from "../inventory/penyedia";
import { PERIKSA_PRODUK, PRODUK_BARU, bacaProduk, buatProduk, type IsianProduk } from "./produk";
import {
  bahanBerpilihan,
  bahanTerisi,
  grupBerpilihan,
  jumlahGrupDipilih,
  opsiTerisi,
  rapikanVarianBahanBaku,
} from "./relasi";

export function FormulirProduk(): JSX.Element {
  const status = muatStatus();
  const satuan = muatDaftarSatuan();
  const kategori = muatDaftarTempatUsaha(Alamat.manajemen.kategoriProduk.daftar, bacaDaftarKelompok);
  const varian = muatDaftarTempatUsaha(Alamat.manajemen.varian.daftar, bacaDaftarKelompok);
  const penyedia = muatDaftarPenyedia();
  const bahanBaku = muatDaftarTempatUsaha(Alamat.manajemen.bahanBaku.daftar, bacaDaftarBahanBakuBersatuan);

  const f = buatFormulirRekaman<IsianProduk>({
    awal: PRODUK_BARU,
    alamat: Alamat.manajemen.produk,
    baca: bacaProduk,
    periksa: [periksaSesi, ...PERIKSA_PRODUK],
    muatan: buatProduk,
  });
  const p = f.rekaman;
  const gagal = f.notifikasi.gagal;

  /** Saves a new variant or raw-material choice and keeps what still applies of the per-option recipes. */
  const rapikan = (ubah: Pick<IsianProduk, "relasi-varian"> | Pick<IsianProduk, "relasi-bahan-baku">) => {
    const kini = structuredClone(unwrap(p));
    const varianBaru = "relasi-varian" in ubah ? ubah["relasi-varian"] : kini["relasi-varian"];
    const bahanBaru = "relasi-bahan-baku" in ubah ? ubah["relasi-bahan-baku"] : kini["relasi-bahan-baku"];
    f.atur({
      ...ubah,
      "relasi-varian-bahan-baku": rapikanVarianBahanBaku(kini["relasi-varian-bahan-baku"], varianBaru, bahanBaru),
    });
  };
  const daftarVarian = () => {
    const v = varian();
    return ada(v) ? v : undefined;
  };
  /** The per-variant picker's choices: the chosen variant groups and the chosen raw materials. */
  const pilihanBahanVarian = () => {
    const v = varian();
    const b = bahanBaku();
    if (!ada(v) || !ada(b)) return undefined;
    return { varian: grupBerpilihan(v, p["relasi-varian"]), "bahan-baku": bahanBerpilihan(b, p["relasi-bahan-baku"]) };
  };

  return (
    <HalamanFormulir formulir={f} judul={f.baru() ? "Tambah Produk" : "Edit Produk"}>
      <PilihGambar {...f.ikat("gambar")} />
      <KolomStatus sumber={status} teks="Pilih status produk *" {...f.ikat("tipe")} />
      <div class="grid grid-cols-2 gap-8">
        <div class="flex flex-col gap-4">
          <KolomIsian teks="SKU" tipe="text" {...f.ikat("sku")} />
          <KolomIsian teks="Nama*" tipe="text" {...f.ikat("nama")} />
          <KolomIsian teks="Deskripsi" tipe="text" {...f.ikat("deskripsi")} />
          <KolomBilangan teks="Harga modal*" {...f.ikat("harga-modal")} />
          <KolomBilangan teks="Harga jual*" {...f.ikat("harga-jual")} />
        </div>
        <div class="flex flex-col gap-4">
          <KolomSatuan {...f.ikat("satuan")} daftar-satuan={satuan} />
          <KolomBilangan teks="Pembelian minimum*" {...f.ikat("pembelian-minimum")} />
          <KolomBilangan teks="Stok" {...f.ikat("stok")} />
          <KolomBilangan teks="Stok minimum" {...f.ikat("stok-minimum")} />
          <KolomBilangan teks="Target penjualan harian" {...f.ikat("target-penjualan-harian")} />
        </div>
      </div>
      <div class="grid grid-cols-3 gap-4">
        <TombolPemilihDaftar
          teks="Kategori produk"
          judul="Pilih Kategori Produk"
          daftar={kategori}
          kosong="Tidak ada kategori produk yang tersedia"
          dipilih={() => p["relasi-kategori-produk"]}
          atur-form={(h) => f.atur("relasi-kategori-produk", h)}
          gagal={gagal}
          jendela={JendelaPilihKategori}
        />
        <TombolPemilihDaftar
          teks="Varian"
          jumlah={jumlahGrupDipilih(daftarVarian(), p["relasi-varian"])}
          judul="Pilih Varian dan Tambahan Harga"
          daftar={varian}
          kosong="Tidak ada varian yang tersedia"
          dipilih={() => p["relasi-varian"]}
          atur-form={(h) => rapikan({ "relasi-varian": h })}
          gagal={gagal}
          jendela={JendelaPilihVarianHarga}
        />
        <TombolPemilihDaftar
          {...PEMILIH_PENYEDIA}
          daftar={penyedia}
          dipilih={() => p["relasi-penyedia"]}
          atur-form={(h) => f.atur("relasi-penyedia", h)}
          gagal={gagal}
        />
        {/* The two raw-material pickers open once the unit lists have arrived. */}
        <TombolPemilihDaftar
          {...PEMILIH_BAHAN_BAKU}
          daftar={bahanBaku}
          dipilih={() => p["relasi-bahan-baku"]}
          atur-form={(h) => rapikan({ "relasi-bahan-baku": bahanTerisi(h) })}
          gagal={gagal}
          siap={() => unitTiba(satuan)}
          jendela={(j) => <JendelaPilihBahanBaku {...j} daftar-satuan={satuan} />}
        />
        <TombolPemilihDaftar
          teks="Bahan baku per varian"
          judul="Pilih Tambahan Bahan Baku per Varian"
          daftar={pilihanBahanVarian}
          kosong="Tidak ada varian atau bahan baku yang tersedia"
          periksa={(d) =>
            (d.varian.length === 0 && "Tidak ada varian yang dipilih") ||
            (d["bahan-baku"].length === 0 && "Tidak ada bahan baku yang dipilih")
          }
          dipilih={() => p["relasi-varian-bahan-baku"]}
          atur-form={(h) => f.atur("relasi-varian-bahan-baku", opsiTerisi(h))}
          gagal={gagal}
          siap={() => unitTiba(satuan)}
          jendela={(j) => <JendelaPilihBahanBakuVarian {...j} daftar-satuan={satuan} />}
        />
      </div>
      <KolomIsian teks="Lokasi (Rak A lantai 2, Kotak kayu di pojok, dll)" tipe="text" {...f.ikat("lokasi")} />
      <div class="grid grid-cols-2 gap-8">
        <KolomPindai teks="Kode batang (Bar Code)" {...f.ikat("kode-batang")} />
        <KolomPindai teks="Kode cepat tanggap (QR Code)" {...f.ikat("kode-cepat-tanggap")} />
      </div>
    </HalamanFormulir>
  );
}
