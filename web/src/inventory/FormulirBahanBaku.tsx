// The raw-material form: creates a raw material, or edits the one named by the query's `ni`.
import { createSignal, type JSX } from "solid-js";
import { buatFormulirRekaman, periksaSesi, permintaanSatu } from "../foundation/formulirRekaman";
import { HalamanFormulir } from "../foundation/HalamanFormulir";
import { JendelaPilihPilihan, type DataJendelaPilihPilihan, type EntriPilih } from "../foundation/JendelaPilihPilihan";
import { KolomBilangan } from "../foundation/KolomBilangan";
import { KolomIsian } from "../foundation/KolomIsian";
import { KolomPindai } from "../foundation/KolomPindai";
import { KolomSatuan } from "../foundation/KolomSatuan";
import { KolomStatus, muatStatus } from "../foundation/KolomStatus";
import { BacaKunci } from "../foundation/penyimpanan";
import { muatDaftarSatuan } from "../foundation/Satuan";
import { muatSumber } from "../foundation/sumber";
import { Tampilkan } from "../foundation/Tampilkan";
import { TombolPilih } from "../foundation/TombolPilih";
import { Alamat } from "../server/alamat";
import { ada } from "../server/balasan";
import { PanggilApi } from "../server/panggilApi";
import { BAHAN_BAKU_BARU, PERIKSA_BAHAN_BAKU, bacaBahanBaku, buatBahanBaku, type IsianBahanBaku } from "./bahanBaku";
import { bacaDaftarPenyedia } from "./penyedia";

export const PESAN_TIDAK_ADA_PENYEDIA = "Tidak ada penyedia yang tersedia";

type TeksBahanBaku = "sku" | "nama" | "deskripsi" | "lokasi";

export function FormulirBahanBaku(): JSX.Element {
  const status = muatStatus();
  const satuan = muatDaftarSatuan();
  const penyedia = muatSumber(
    async () => ({ alamat: Alamat.manajemen.penyedia.daftar, muatan: await BacaKunci({ kunci: "NiTempatUsaha" }) }),
    bacaDaftarPenyedia,
  );
  const f = buatFormulirRekaman<IsianBahanBaku>({
    awal: BAHAN_BAKU_BARU,
    baca: { permintaan: permintaanSatu(Alamat.manajemen.bahanBaku), rekaman: bacaBahanBaku },
    periksa: [periksaSesi, ...PERIKSA_BAHAN_BAKU],
    kirim: async (b, ni) =>
      PanggilApi({
        alamat: Alamat.manajemen.bahanBaku.simpan,
        muatan: buatBahanBaku(ni, await BacaKunci({ kunci: "NiTempatUsaha" }), b),
      }),
  });
  const b = f.rekaman;
  const [pemilih, aturPemilih] = createSignal<DataJendelaPilihPilihan<EntriPilih, string[]> | null>(null);

  // A list still being read, empty (null) or failed is no list to choose from.
  const pilihPenyedia = () => {
    const daftar = penyedia();
    if (!ada(daftar)) return f.notifikasi.gagal(PESAN_TIDAK_ADA_PENYEDIA);
    aturPemilih({
      judul: "Pilih Penyedia",
      pilihan: daftar,
      dipilih: [...b["relasi-penyedia"]],
      "atur-form": (ni) => f.atur("relasi-penyedia", ni),
      "atur-ulang": () => aturPemilih(null),
    });
  };

  const teks = (label: string, kunci: TeksBahanBaku) => (
    <KolomIsian teks={label} tipe="text" nilai={b[kunci]} atur-nilai={(v) => f.atur(kunci, v)} />
  );
  const bilangan = (label: string, kunci: "harga" | "stok" | "stok-minimum") => (
    <KolomBilangan teks={label} nilai={b[kunci]} atur-nilai={(n) => f.atur(kunci, n)} />
  );

  return (
    <HalamanFormulir formulir={f} judul={f.baru() ? "Tambah Bahan Baku" : "Edit Bahan Baku"}>
      <KolomStatus sumber={status} teks="Pilih status bahan baku *" nilai={b.tipe} atur-nilai={(v) => f.atur("tipe", v)} />
      <div class="grid grid-cols-2 gap-8">
        <div class="flex flex-col gap-4">
          {teks("SKU", "sku")}
          {teks("Nama*", "nama")}
          {teks("Deskripsi", "deskripsi")}
          {bilangan("Harga*", "harga")}
        </div>
        <div class="flex flex-col gap-4">
          <KolomSatuan
            satuan={b.satuan}
            atur-satuan={(s) => f.atur("satuan", s)}
            daftar-satuan={satuan["daftar-satuan"]()}
            daftar-satuan-jumlah={satuan["daftar-satuan-jumlah"]()}
            daftar-satuan-berat={satuan["daftar-satuan-berat"]()}
            daftar-satuan-volume={satuan["daftar-satuan-volume"]()}
            daftar-satuan-panjang={satuan["daftar-satuan-panjang"]()}
          />
          {bilangan("Stok", "stok")}
          {bilangan("Stok minimum", "stok-minimum")}
          <TombolPilih teks="Penyedia" jumlah={b["relasi-penyedia"].length} fungsi={pilihPenyedia} />
        </div>
      </div>
      <div class="flex flex-col gap-4">
        {teks("Lokasi (Rak A lantai 2, Kotak kayu di pojok, dll)", "lokasi")}
        <div class="grid grid-cols-2 gap-4">
          <KolomPindai teks="Kode batang (Bar Code)" nilai={b["kode-batang"]} atur-nilai={(v) => f.atur("kode-batang", v)} />
          <KolomPindai
            teks="Kode cepat tanggap (QR Code)"
            nilai={b["kode-cepat-tanggap"]}
            atur-nilai={(v) => f.atur("kode-cepat-tanggap", v)}
          />
        </div>
      </div>
      <Tampilkan nilai={pemilih()}>{(p) => <JendelaPilihPilihan jendela-pilih-pilihan={p} />}</Tampilkan>
    </HalamanFormulir>
  );
}
