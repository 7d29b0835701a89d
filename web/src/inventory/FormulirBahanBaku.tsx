// The raw-material form: creates a raw material, or edits the one named by the query's `ni`.
import type { JSX } from "solid-js";
import { buatFormulirRekaman, periksaSesi } from "../foundation/kit/formulirRekaman";
import { HalamanFormulir } from "../foundation/kit/HalamanFormulir";
import { KolomBilangan } from "../foundation/fields/KolomBilangan";
import { KolomIsian } from "../foundation/fields/KolomIsian";
import { KolomPindai } from "../foundation/fields/KolomPindai";
import { KolomSatuan } from "../foundation/fields/KolomSatuan";
import { KolomStatus, muatStatus } from "../foundation/fields/KolomStatus";
import { TombolPemilihDaftar } from "../foundation/kit/PemilihDaftar";
import { muatDaftarSatuan } from "../foundation/kit/Satuan";
import { Alamat } from "../server/alamat";
import { BAHAN_BAKU_BARU, PERIKSA_BAHAN_BAKU, bacaBahanBaku, buatBahanBaku, type IsianBahanBaku } from "./bahanBaku";
import { PEMILIH_PENYEDIA, muatDaftarPenyedia } from "./penyedia";

type TeksBahanBaku = "sku" | "nama" | "deskripsi" | "lokasi";

export function FormulirBahanBaku(): JSX.Element {
  const status = muatStatus();
  const satuan = muatDaftarSatuan();
  const penyedia = muatDaftarPenyedia();
  const f = buatFormulirRekaman<IsianBahanBaku>({
    awal: BAHAN_BAKU_BARU,
    alamat: Alamat.manajemen.bahanBaku,
    baca: bacaBahanBaku,
    periksa: [periksaSesi, ...PERIKSA_BAHAN_BAKU],
    muatan: buatBahanBaku,
  });
  const b = f.rekaman;

  const teks = (label: string, kunci: TeksBahanBaku) => (
    <KolomIsian teks={label} tipe="text" {...f.ikat(kunci)} />
  );
  const bilangan = (label: string, kunci: "harga" | "stok" | "stok-minimum") => (
    <KolomBilangan teks={label} {...f.ikat(kunci)} />
  );

  return (
    <HalamanFormulir formulir={f} judul={f.baru() ? "Tambah Bahan Baku" : "Edit Bahan Baku"}>
      <KolomStatus sumber={status} teks="Pilih status bahan baku *" {...f.ikat("tipe")} />
      <div class="grid grid-cols-2 gap-8">
        <div class="flex flex-col gap-4">
          {teks("SKU", "sku")}
          {teks("Nama*", "nama")}
          {teks("Deskripsi", "deskripsi")}
          {bilangan("Harga*", "harga")}
        </div>
        <div class="flex flex-col gap-4">
          <KolomSatuan {...f.ikat("satuan")} daftar-satuan={satuan} />
          {bilangan("Stok", "stok")}
          {bilangan("Stok minimum", "stok-minimum")}
          <TombolPemilihDaftar
            {...PEMILIH_PENYEDIA}
            daftar={penyedia}
            dipilih={() => b["relasi-penyedia"]}
            atur-form={(ni) => f.atur("relasi-penyedia", ni)}
            gagal={f.notifikasi.gagal}
          />
        </div>
      </div>
      <div class="flex flex-col gap-4">
        {teks("Lokasi (Rak A lantai 2, Kotak kayu di pojok, dll)", "lokasi")}
        <div class="grid grid-cols-2 gap-4">
          <KolomPindai teks="Kode batang (Bar Code)" {...f.ikat("kode-batang")} />
          <KolomPindai teks="Kode cepat tanggap (QR Code)" {...f.ikat("kode-cepat-tanggap")} />
        </div>
      </div>
    </HalamanFormulir>
  );
}
