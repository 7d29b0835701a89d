// The order panel: the day's number, the customer's name, the order lines, the discount, the
// totals and "Tunai", which checks the order and takes the cash payment.
import { Alamat } from "../server/alamat";
import { Index, Show, createEffect, createMemo, createSignal, onCleanup, onMount } from "solid-js";
import Banknote from "lucide-solid/icons/banknote";
import { formatRupiah } from "../foundation/helpers/format";
import { KolomBilangan } from "../foundation/fields/KolomBilangan";
import { KolomIsian } from "../foundation/fields/KolomIsian";
import { Memuat } from "../foundation/kit/Memuat";
import { Notifikasi, buatNotifikasi } from "../foundation/dialogs/Notifikasi";
import { Tampilkan } from "../foundation/dialogs/Tampilkan";
import { WadahData } from "../foundation/kit/WadahData";
import { aksiTunggal, muatSumber } from "../foundation/kit/sumber";
import { kirimStruk } from "../printer/kirimStruk";
import { PESAN_KESALAHAN_SERVER, bacaDaftarTeks } from "../server/balasan";
import { BarisPesanan } from "./BarisPesanan";
import { BarisRincian } from "./BarisRincian";
import { JendelaKembalian } from "./JendelaKembalian";
import { JendelaPembayaranTunai } from "./JendelaPembayaranTunai";
import type { AturPesanan, ItemPesanan } from "./pesanan";
import { bacaDiskon, bacaNomorHarian, cekSebelumBayar, hitungRincian, nomorHarian } from "./rincian";
import {
  METODE_TUNAI,
  kirimTransaksi,
  transaksiAwal,
  type PertukaranTunai,
  type TransaksiDisiapkan,
} from "./transaksi";

export interface PropsDetailPesanan {
  "ni-tempat-usaha": string;
  pesanan: () => ItemPesanan[];
  "atur-pesanan": AturPesanan;
  stok: (ni: string) => number;
  "fungsi-pembaruan-stok": () => Promise<void>;
}

const tinggiPanel = () => window.innerHeight - 80;

export function DetailPesanan(props: PropsDetailPesanan) {
  const ni = props["ni-tempat-usaha"];
  const notifikasi = buatNotifikasi();
  const [transaksi, aturTransaksi] = createSignal<TransaksiDisiapkan>(transaksiAwal());
  const [pertukaran, aturPertukaran] = createSignal<PertukaranTunai>({ diterima: 0, kembalian: 0 });
  const [sibuk, aturSibuk] = createSignal(false);
  const [jendelaKalkulator, aturJendelaKalkulator] = createSignal(false);
  const [kembalian, aturKembalian] = createSignal<{ n: number } | null>(null);
  const [memuatLayar, aturMemuatLayar] = createSignal(false);
  const nomor = muatSumber(() => ({ alamat: Alamat.modul.nomorTransaksiHarian, muatan: ni }), bacaNomorHarian);
  const satuanHarga = muatSumber(() => ({ alamat: Alamat.modul.satuanHarga }), bacaDaftarTeks);
  const [tinggi, aturTinggi] = createSignal(tinggiPanel());
  const [tinggiTombol, aturTinggiTombol] = createSignal(0);
  // The receipt step of the last recorded sale, for "Cetak Struk".
  let langkahStruk: () => void = () => {};

  const ukur = () => aturTinggi(tinggiPanel());
  window.addEventListener("resize", ukur);
  onCleanup(() => window.removeEventListener("resize", ukur));

  const rincian = createMemo(() => hitungRincian(props.pesanan(), transaksi().diskon));

  const ubahTransaksi = (ubah: (t: TransaksiDisiapkan) => TransaksiDisiapkan) => aturTransaksi((t) => ubah(t));

  let kolomDiskon: HTMLDivElement | undefined;
  const ubahDiskon = (harga: number) => {
    if (harga !== transaksi().diskon.harga) ubahTransaksi((t) => ({ ...t, diskon: { ...t.diskon, harga } }));
  };
  // The unit select shows the discount's unit (after a sale that is Persen again).
  createEffect(() => {
    const satuan = transaksi().diskon.satuan;
    if (satuanHarga() === undefined) return;
    const pilih = kolomDiskon?.querySelector("select");
    if (pilih && Array.from(pilih.options).some((o) => o.value === satuan)) pilih.value = satuan;
  });

  const tunai = (e: Event) => {
    e.preventDefault();
    if (sibuk()) return;
    const pesan = cekSebelumBayar(props.pesanan(), rincian());
    if (pesan !== null) {
      notifikasi.gagal(pesan);
      return;
    }
    aturSibuk(true);
    aturJendelaKalkulator(true);
  };

  const batalBayar = () => {
    aturJendelaKalkulator(false);
    aturSibuk(false);
  };

  const kirim = async () => {
    const t: TransaksiDisiapkan = {
      ...transaksi(),
      "metode-pembayaran": { ...METODE_TUNAI },
      "pertukaran-tunai": { ...pertukaran() },
    };
    aturTransaksi(t);
    aturMemuatLayar(true);
    const hasil = await kirimTransaksi(ni, t, props.pesanan).catch(() => ({ pesan: PESAN_KESALAHAN_SERVER }));
    aturMemuatLayar(false);
    if ("pesan" in hasil) {
      aturSibuk(false);
      notifikasi.gagal(hasil.pesan);
      return;
    }
    aturKembalian({ n: hasil.nilai.kembalian });
    const struk = hasil.nilai.struk;
    langkahStruk = () => {
      if (struk) void kirimStruk(struk).catch(() => undefined);
    };
    langkahStruk();
    aturTransaksi(transaksiAwal());
    aturPertukaran({ diterima: 0, kembalian: 0 });
    // The order still lists the sold lines until the stock read after the sale lands and empties
    // it: the pay area stays busy until then, so that no line is paid for twice.
    void props["fungsi-pembaruan-stok"]()
      .catch(() => undefined)
      .finally(() => aturSibuk(false));
    notifikasi.berhasil("Transaksi berhasil");
  };

  // The sale is sent once per press, also when "Bayar" is pressed again while it is sent.
  const bayar = aksiTunggal(kirim, () => notifikasi.gagal(PESAN_KESALAHAN_SERVER));

  return (
    <form
      class="fixed right-0 bottom-0 flex w-80 flex-col border-l-2 border-gray-200 bg-white"
      style={{ height: `${tinggi()}px` }}
      onSubmit={tunai}
      data-detail-pesanan
    >
      <div class="flex items-center justify-between p-4">
        <p class="font-bold">Detail Pesanan</p>
        <div class="text-gray-400" data-nomor-harian>
          <Show when={nomor() !== undefined} fallback={<Memuat M={() => ({ tipe: "lingkaran" })} />}>
            {nomorHarian(nomor())}
          </Show>
        </div>
      </div>
      <div class="flex min-h-0 grow flex-col">
        <div class="flex min-h-0 grow flex-col overflow-auto">
          <div class="px-4 pt-2 pb-4">
            <KolomIsian
              teks="Nama pemesan"
              tipe="text"
              nilai={transaksi()["nama-pemesan"]}
              atur-nilai={(teks) => ubahTransaksi((t) => ({ ...t, "nama-pemesan": teks }))}
            />
          </div>
          <Index each={props.pesanan()}>
            {(l, i) => (
              <BarisPesanan indeks={i} pesanan={l()} atur-pesanan={props["atur-pesanan"]} stok={props.stok} />
            )}
          </Index>
          <p class="p-4 text-center text-sm text-gray-400">Batas akhir</p>
        </div>
        <div class="flex flex-col gap-2 border-t border-gray-200 p-4">
          <WadahData res={satuanHarga} memuat={<Memuat M={() => ({ tipe: "lingkaran" })} />}>
            {(daftar: () => string[]) => (
              <>
                <div ref={kolomDiskon}>
                  {/* A fraction is cut and a value below 1 clears the field, at once. */}
                  <KolomBilangan
                    teks="Diskon"
                    baca={bacaDiskon}
                    nilai={transaksi().diskon.harga}
                    atur-nilai={ubahDiskon}
                    pilihan={daftar().map((s) => ({ nama: s, nilai: s }))}
                    atur-nilai-pilihan={(satuan) => ubahTransaksi((t) => ({ ...t, diskon: { ...t.diskon, satuan } }))}
                  />
                </div>
                <BarisRincian nama="Subtotal" deskripsi={formatRupiah({ angka: rincian().subtotal })} />
                <Show when={transaksi().diskon.harga > 0}>
                  <BarisRincian nama="Diskon" deskripsi={formatRupiah({ angka: rincian().diskon })} />
                </Show>
                <BarisRincian nama="Total" deskripsi={formatRupiah({ angka: rincian().total })} />
              </>
            )}
          </WadahData>
        </div>
      </div>
      <div class="p-4">
        <Show
          when={!sibuk()}
          fallback={
            <div class="tombol-non-aktif flex items-center justify-center" style={{ height: `${tinggiTombol()}px` }} data-sibuk>
              <Memuat M={() => ({ tipe: "lingkaran" })} />
            </div>
          }
        >
          <TombolTunai atur-tinggi={aturTinggiTombol} />
        </Show>
      </div>

      <Notifikasi N={notifikasi.N} />
      <Tampilkan nilai={jendelaKalkulator()}>
        {() => (
          <JendelaPembayaranTunai
            total={() => rincian().total}
            atur-n={(n) => notifikasi.tampilkan(n.status, n.teks)}
            atur-pertukaran-tunai={aturPertukaran}
            atur-jendela-kalkulator={aturJendelaKalkulator}
            fungsi={bayar}
            atur-ulang={batalBayar}
          />
        )}
      </Tampilkan>
      <Tampilkan nilai={kembalian()}>
        {(k) => (
          <JendelaKembalian
            kembalian={k().n}
            fungsi-cetak-struk={() => langkahStruk()}
            atur-ulang={() => aturKembalian(null)}
          />
        )}
      </Tampilkan>
      <Tampilkan nilai={memuatLayar()} wadah="memuat">
        {() => (
          <div class="fixed inset-0 bg-white/60" data-memuat-layar>
            <Memuat M={() => ({ tipe: "lingkaran" })} />
          </div>
        )}
      </Tampilkan>
    </form>
  );
}

function TombolTunai(props: { "atur-tinggi": (px: number) => void }) {
  let tombol!: HTMLButtonElement;
  onMount(() => props["atur-tinggi"](tombol.offsetHeight));
  return (
    <button ref={tombol} type="submit" class="tombol-terang-biru flex w-full flex-col items-center gap-1">
      <Banknote />
      <span class="text-sm">Tunai</span>
    </button>
  );
}
