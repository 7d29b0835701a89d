// The product form at /manajemen/produk/edit: a new product, or the one named by `?ni`. Beside
// its fields it reads the place's categories, variant groups, suppliers and raw materials once,
// for the five picker buttons.
import { Match, Switch, createSignal, untrack, type JSX } from "solid-js";
import { unwrap } from "solid-js/store";
import { HalamanFormulir } from "../foundation/HalamanFormulir";
import { JendelaPilihPilihan, type DataJendelaPilihPilihan, type EntriPilih } from "../foundation/JendelaPilihPilihan";
import { KolomBilangan } from "../foundation/KolomBilangan";
import { KolomIsian } from "../foundation/KolomIsian";
import { KolomPindai } from "../foundation/KolomPindai";
import { KolomSatuan } from "../foundation/KolomSatuan";
import { KolomStatus, muatStatus } from "../foundation/KolomStatus";
import { PilihGambar } from "../foundation/PilihGambar";
import { Tampilkan } from "../foundation/Tampilkan";
import { muatDaftarSatuan } from "../foundation/Satuan";
import { buatFormulirRekaman, periksaSesi, permintaanSatu } from "../foundation/formulirRekaman";
import { BacaKunci } from "../foundation/penyimpanan";
import { muatSumber } from "../foundation/sumber";
import { Alamat } from "../server/alamat";
import { ada, type Pembaca, type Sumber } from "../server/balasan";
import { PanggilApi } from "../server/panggilApi";
import { JendelaPilihBahanBaku, type DaftarSatuanBahan, type DataPilihBahanBaku } from "./JendelaPilihBahanBaku";
import { JendelaPilihBahanBakuVarian, type DataPilihBahanBakuVarian } from "./JendelaPilihBahanBakuVarian";
import { JendelaPilihKategori, type DataPilihKategori } from "./JendelaPilihKategori";
import { JendelaPilihVarianHarga, type DataPilihVarianHarga } from "./JendelaPilihVarianHarga";
import { bacaDaftarKelompok } from "./kelompok";
import { bacaDaftarBahanBakuBersatuan } from "../inventory/bahanBaku";
import { bacaDaftarPenyedia } from "../inventory/penyedia";
import { PERIKSA_PRODUK, PRODUK_BARU, bacaProduk, buatProduk, type IsianProduk } from "./produk";
import {
  bahanBerpilihan,
  bahanTerisi,
  grupBerpilihan,
  jumlahGrupDipilih,
  opsiTerisi,
  rapikanVarianBahanBaku,
} from "./relasi";

/** The picker that is open, with its record. */
type Jendela =
  | { jenis: "kategori"; data: DataPilihKategori }
  | { jenis: "varian"; data: DataPilihVarianHarga }
  | { jenis: "penyedia"; data: DataJendelaPilihPilihan<EntriPilih, string[]> }
  | { jenis: "bahan-baku"; data: DataPilihBahanBaku }
  | { jenis: "bahan-baku-varian"; data: DataPilihBahanBakuVarian };

const PESAN_PEMILIH = {
  kategori: "Tidak ada kategori produk yang tersedia",
  varian: "Tidak ada varian yang tersedia",
  penyedia: "Tidak ada penyedia yang tersedia",
  bahanBaku: "Tidak ada bahan baku yang tersedia",
  varianAtauBahanBaku: "Tidak ada varian atau bahan baku yang tersedia",
  varianDipilih: "Tidak ada varian yang dipilih",
  bahanBakuDipilih: "Tidak ada bahan baku yang dipilih",
} as const;

function TombolPemilih(props: { teks: string; jumlah: number; fungsi: () => void }) {
  return (
    <button type="button" class="tombol-terang-biru flex justify-between gap-4" onClick={() => props.fungsi()}>
      <span>{props.teks}</span>
      <span data-jumlah>{props.jumlah}</span>
    </button>
  );
}

const teks = (s: Sumber<string[]>): string[] => (ada(s) ? s : []);

export function FormulirProduk(): JSX.Element {
  const status = muatStatus();
  const satuan = muatDaftarSatuan();
  const niTempatUsaha = BacaKunci({ kunci: "NiTempatUsaha" });
  // Read once when the form opens: a record made elsewhere meanwhile shows when it is opened again.
  const daftarTempat = <T,>(alamat: string, baca: Pembaca<T>) =>
    muatSumber(async () => ({ alamat, muatan: await niTempatUsaha }), baca);
  const kategori = daftarTempat(Alamat.manajemen.kategoriProduk.daftar, bacaDaftarKelompok);
  const varian = daftarTempat(Alamat.manajemen.varian.daftar, bacaDaftarKelompok);
  const penyedia = daftarTempat(Alamat.manajemen.penyedia.daftar, bacaDaftarPenyedia);
  const bahanBaku = daftarTempat(Alamat.manajemen.bahanBaku.daftar, bacaDaftarBahanBakuBersatuan);

  const f = buatFormulirRekaman<IsianProduk>({
    awal: PRODUK_BARU,
    baca: { permintaan: permintaanSatu(Alamat.manajemen.produk), rekaman: bacaProduk },
    periksa: [periksaSesi, ...PERIKSA_PRODUK],
    kirim: async (p, ni) =>
      PanggilApi({ alamat: Alamat.manajemen.produk.simpan, muatan: buatProduk(ni, await niTempatUsaha, p) }),
  });
  const p = f.rekaman;
  const gagal = (pesan: string) => f.notifikasi.gagal(pesan);

  const [jendela, aturJendela] = createSignal<Jendela | null>(null);
  const tutup = () => aturJendela(null);
  const satuanBahan = (): DaftarSatuanBahan => ({
    "daftar-satuan-jumlah": teks(satuan["daftar-satuan-jumlah"]()),
    "daftar-satuan-berat": teks(satuan["daftar-satuan-berat"]()),
    "daftar-satuan-volume": teks(satuan["daftar-satuan-volume"]()),
    "daftar-satuan-panjang": teks(satuan["daftar-satuan-panjang"]()),
  });
  const satuanTiba = () =>
    (["daftar-satuan-jumlah", "daftar-satuan-berat", "daftar-satuan-volume", "daftar-satuan-panjang"] as const).every(
      (d) => satuan[d]() !== undefined,
    );
  // The raw-material pickers open once the unit lists have arrived.
  const tampil = () => {
    const j = jendela();
    return j && (j.jenis === "bahan-baku" || j.jenis === "bahan-baku-varian") && !satuanTiba() ? null : j;
  };

  /** Saves a new variant or raw-material choice and keeps what still applies of the per-option recipes. */
  const rapikan = (ubah: Pick<IsianProduk, "relasi-varian"> | Pick<IsianProduk, "relasi-bahan-baku">) => {
    const kini = salin(p);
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

  /** A picker's record: the title, the choices, a plain copy of the current relation, and what its result does. */
  const rekaman = <E, P>(judul: string, pilihan: E, dipilih: P, aturForm: (hasil: P) => void) => ({
    judul,
    pilihan,
    dipilih: salin(dipilih),
    "atur-form": aturForm,
    "atur-ulang": tutup,
  });

  const pilihKategori = () => {
    const k = kategori();
    if (!ada(k)) return gagal(PESAN_PEMILIH.kategori);
    const data = rekaman("Pilih Kategori Produk", k, p["relasi-kategori-produk"], (h) =>
      f.atur("relasi-kategori-produk", h),
    );
    aturJendela({ jenis: "kategori", data });
  };
  const pilihVarian = () => {
    const v = varian();
    if (!ada(v)) return gagal(PESAN_PEMILIH.varian);
    const data = rekaman("Pilih Varian dan Tambahan Harga", v, p["relasi-varian"], (h) =>
      rapikan({ "relasi-varian": h }),
    );
    aturJendela({ jenis: "varian", data });
  };
  const pilihPenyedia = () => {
    const s = penyedia();
    if (!ada(s)) return gagal(PESAN_PEMILIH.penyedia);
    const data = rekaman("Pilih Penyedia", s, p["relasi-penyedia"], (h) => f.atur("relasi-penyedia", h));
    aturJendela({ jenis: "penyedia", data });
  };
  const pilihBahanBaku = () => {
    const b = bahanBaku();
    if (!ada(b)) return gagal(PESAN_PEMILIH.bahanBaku);
    const data = rekaman("Pilih Bahan Baku", b, p["relasi-bahan-baku"], (h) =>
      rapikan({ "relasi-bahan-baku": bahanTerisi(h) }),
    );
    aturJendela({ jenis: "bahan-baku", data });
  };
  const pilihBahanBakuVarian = () => {
    const v = varian();
    const b = bahanBaku();
    if (!ada(v) || !ada(b)) return gagal(PESAN_PEMILIH.varianAtauBahanBaku);
    const grup = grupBerpilihan(v, p["relasi-varian"]);
    if (grup.length === 0) return gagal(PESAN_PEMILIH.varianDipilih);
    const bahan = bahanBerpilihan(b, p["relasi-bahan-baku"]);
    if (bahan.length === 0) return gagal(PESAN_PEMILIH.bahanBakuDipilih);
    const pilihan = { varian: grup, "bahan-baku": bahan };
    const data = rekaman("Pilih Tambahan Bahan Baku per Varian", pilihan, p["relasi-varian-bahan-baku"], (h) =>
      f.atur("relasi-varian-bahan-baku", opsiTerisi(h)),
    );
    aturJendela({ jenis: "bahan-baku-varian", data });
  };

  return (
    <HalamanFormulir formulir={f} judul={f.baru() ? "Tambah Produk" : "Edit Produk"}>
      <PilihGambar nilai={p.gambar} atur-nilai={(g) => f.atur("gambar", g)} />
      <KolomStatus sumber={status} teks="Pilih status produk *" nilai={p.tipe} atur-nilai={(v) => f.atur("tipe", v)} />
      <div class="grid grid-cols-2 gap-8">
        <div class="flex flex-col gap-4">
          <KolomIsian teks="SKU" tipe="text" nilai={p.sku} atur-nilai={(v) => f.atur("sku", v)} />
          <KolomIsian teks="Nama*" tipe="text" nilai={p.nama} atur-nilai={(v) => f.atur("nama", v)} />
          <KolomIsian teks="Deskripsi" tipe="text" nilai={p.deskripsi} atur-nilai={(v) => f.atur("deskripsi", v)} />
          <KolomBilangan teks="Harga modal*" nilai={p["harga-modal"]} atur-nilai={(n) => f.atur("harga-modal", n)} />
          <KolomBilangan teks="Harga jual*" nilai={p["harga-jual"]} atur-nilai={(n) => f.atur("harga-jual", n)} />
        </div>
        <div class="flex flex-col gap-4">
          <KolomSatuan
            satuan={p.satuan}
            atur-satuan={(s) => f.atur("satuan", s)}
            daftar-satuan={satuan["daftar-satuan"]()}
            daftar-satuan-jumlah={satuan["daftar-satuan-jumlah"]()}
            daftar-satuan-berat={satuan["daftar-satuan-berat"]()}
            daftar-satuan-volume={satuan["daftar-satuan-volume"]()}
            daftar-satuan-panjang={satuan["daftar-satuan-panjang"]()}
          />
          <KolomBilangan
            teks="Pembelian minimum*"
            nilai={p["pembelian-minimum"]}
            atur-nilai={(n) => f.atur("pembelian-minimum", n)}
          />
          <KolomBilangan teks="Stok" nilai={p.stok} atur-nilai={(n) => f.atur("stok", n)} />
          <KolomBilangan teks="Stok minimum" nilai={p["stok-minimum"]} atur-nilai={(n) => f.atur("stok-minimum", n)} />
          <KolomBilangan
            teks="Target penjualan harian"
            nilai={p["target-penjualan-harian"]}
            atur-nilai={(n) => f.atur("target-penjualan-harian", n)}
          />
        </div>
      </div>
      <div class="grid grid-cols-3 gap-4">
        <TombolPemilih teks="Kategori produk" jumlah={p["relasi-kategori-produk"].length} fungsi={pilihKategori} />
        <TombolPemilih
          teks="Varian"
          jumlah={jumlahGrupDipilih(daftarVarian(), p["relasi-varian"])}
          fungsi={pilihVarian}
        />
        <TombolPemilih teks="Penyedia" jumlah={p["relasi-penyedia"].length} fungsi={pilihPenyedia} />
        <TombolPemilih teks="Bahan baku" jumlah={p["relasi-bahan-baku"].length} fungsi={pilihBahanBaku} />
        <TombolPemilih
          teks="Bahan baku per varian"
          jumlah={p["relasi-varian-bahan-baku"].length}
          fungsi={pilihBahanBakuVarian}
        />
      </div>
      <KolomIsian
        teks="Lokasi (Rak A lantai 2, Kotak kayu di pojok, dll)"
        tipe="text"
        nilai={p.lokasi}
        atur-nilai={(v) => f.atur("lokasi", v)}
      />
      <div class="grid grid-cols-2 gap-8">
        <KolomPindai
          teks="Kode batang (Bar Code)"
          nilai={p["kode-batang"]}
          atur-nilai={(v) => f.atur("kode-batang", v)}
        />
        <KolomPindai
          teks="Kode cepat tanggap (QR Code)"
          nilai={p["kode-cepat-tanggap"]}
          atur-nilai={(v) => f.atur("kode-cepat-tanggap", v)}
        />
      </div>
      <Tampilkan nilai={tampil()}>{(j) => <JendelaProduk jendela={j()} satuan={satuanBahan()} />}</Tampilkan>
    </HalamanFormulir>
  );
}

/** A plain copy of a part of the form's values, for a picker to work on. */
function salin<T>(nilai: T): T {
  return structuredClone(unwrap(nilai));
}

/** The open picker; each reads its record once when it opens. */
function JendelaProduk(props: { jendela: Jendela; satuan: DaftarSatuanBahan }) {
  const j = untrack(() => props.jendela);
  const satuan = untrack(() => props.satuan);
  return (
    <Switch>
      <Match when={j.jenis === "kategori" && j}>
        {(k) => <JendelaPilihKategori jendela-pilih-pilihan={() => k().data} />}
      </Match>
      <Match when={j.jenis === "varian" && j}>
        {(v) => <JendelaPilihVarianHarga jendela-pilih-pilihan={() => v().data} />}
      </Match>
      <Match when={j.jenis === "penyedia" && j}>
        {(s) => <JendelaPilihPilihan jendela-pilih-pilihan={() => s().data} />}
      </Match>
      <Match when={j.jenis === "bahan-baku" && j}>
        {(b) => <JendelaPilihBahanBaku {...satuan} jendela-pilih-pilihan={() => b().data} />}
      </Match>
      <Match when={j.jenis === "bahan-baku-varian" && j}>
        {(b) => <JendelaPilihBahanBakuVarian {...satuan} jendela-pilih-pilihan={() => b().data} />}
      </Match>
    </Switch>
  );
}
