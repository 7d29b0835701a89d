// The cashier view of the main screen: category chips, the product grid and the order panel.
import { Alamat } from "../server/alamat";
import { For, Show, batch, createComputed, createMemo, createSignal, untrack, type Signal } from "solid-js";
import { useNavigate } from "@solidjs/router";
import { Memuat } from "../foundation/kit/Memuat";
import { TampilanKosong } from "../foundation/kit/TampilanKosong";
import { TampilanGalat, WadahData } from "../foundation/kit/WadahData";
import { muatSumber } from "../foundation/kit/sumber";
import { DetailPesanan } from "./DetailPesanan";
import { bacaEtalase, bacaStokEtalase, type Etalase, type StokEtalase } from "./etalase";
import { ada, type Sumber } from "../server/balasan";
import { KartuProduk } from "./KartuProduk";
import type { AturPesanan, ItemPesanan } from "./pesanan";
import { SEMUA, saringProduk, subTerpakai, urutkanMenurutStok } from "./saring";
import { hitungSisaStok, perubahanSisaStok } from "./sisaStok";
import { JalurFormulir } from "../frame/jalur";

export function TampilanKasir(props: { "ni-tempat-usaha": string }) {
  const niTempatUsaha = untrack(() => props["ni-tempat-usaha"]);
  const [pesanan, aturPesanan] = createSignal<ItemPesanan[]>([]);
  const [kategori, aturKategori] = createSignal(SEMUA);
  const [sub, aturSub] = createSignal("");

  const etalase = muatSumber(() => ({ alamat: Alamat.utama.etalase, muatan: niTempatUsaha }), bacaEtalase);
  const stokDimuat = muatSumber(() => ({ alamat: Alamat.utama.stokEtalase, muatan: niTempatUsaha }), bacaStokEtalase);

  // After a sale the stock is read again behind the snapshot shown: the grid and the figures keep
  // it until the new reply is in, and the order is emptied in the same step as that reply lands,
  // so the sort that the new snapshot makes counts none of the sold lines.
  // A refresh asked while another is under way supersedes it: the one reply that lands ends both.
  let menunggu: (() => void)[] = [];
  const stokEtalase = createMemo<Sumber<StokEtalase>>((tampil) => {
    const s = stokDimuat();
    if (menunggu.length === 0) return s;
    if (s === undefined) return tampil;
    const selesai = menunggu;
    menunggu = [];
    aturPesanan([]);
    for (const f of selesai) f();
    return s;
  });
  const fungsiPembaruanStok = () =>
    new Promise<void>((selesai) => {
      menunggu.push(selesai);
      stokDimuat.muatUlang();
    });

  // Remaining stock per product: one signal per product that something shows, so that a tap
  // notifies only the cards whose figure moved. A change of the order sets again only the
  // figures it touches now or touched before; a new catalogue or snapshot sets them all.
  let sisa = perubahanSisaStok(undefined, undefined, []);
  const nilai = (ni: string) => sisa.ubah.get(ni) ?? sisa.awal.get(ni) ?? 0;
  const sinyal = new Map<string, Signal<number>>();
  createComputed(() => {
    const sebelum = sisa;
    sisa = perubahanSisaStok(etalase(), stokEtalase(), pesanan());
    const atur = (ni: string) => sinyal.get(ni)?.[1](nilai(ni));
    untrack(() =>
      batch(() => {
        if (sisa.awal !== sebelum.awal) for (const ni of sinyal.keys()) atur(ni);
        else for (const ni of new Set([...sebelum.ubah.keys(), ...sisa.ubah.keys()])) atur(ni);
      }),
    );
  });
  const stok = (ni: string) => {
    let s = sinyal.get(ni);
    if (!s) sinyal.set(ni, (s = createSignal(nilai(ni))));
    return s[0]();
  };

  return (
    <WadahData res={etalase}>
      {(e: () => Etalase) => (
        <IsiKasir
          etalase={e()}
          ni-tempat-usaha={niTempatUsaha}
          stok-etalase={stokEtalase}
          pesanan={pesanan}
          atur-pesanan={aturPesanan}
          stok={stok}
          kategori={kategori}
          atur-kategori={aturKategori}
          sub={sub}
          atur-sub={aturSub}
          fungsi-pembaruan-stok={fungsiPembaruanStok}
        />
      )}
    </WadahData>
  );
}

interface PropsIsiKasir {
  etalase: Etalase;
  "ni-tempat-usaha": string;
  "stok-etalase": () => Sumber<StokEtalase>;
  pesanan: () => ItemPesanan[];
  "atur-pesanan": AturPesanan;
  stok: (ni: string) => number;
  kategori: () => string;
  "atur-kategori": (k: string) => void;
  sub: () => string;
  "atur-sub": (s: string) => void;
  "fungsi-pembaruan-stok": () => Promise<void>;
}

function kelasChip(aktif: boolean): string {
  return aktif ? "tombol-non-aktif" : "tombol-terang-biru";
}

function IsiKasir(props: PropsIsiKasir) {
  const navigate = useNavigate();
  const etalase = props.etalase;
  const tersaring = createMemo(() => saringProduk(etalase, props.kategori(), props.sub()));
  const daftarSub = createMemo(() => (props.kategori() === SEMUA ? [] : subTerpakai(etalase, props.kategori())));
  // Sorted when the filter changes or a snapshot arrives, never by a change of the order.
  const tampil = createMemo(() => {
    const daftar = tersaring();
    const snapshot = props["stok-etalase"]();
    if (!ada(snapshot)) return daftar;
    const peta = untrack(() => hitungSisaStok(etalase, snapshot, props.pesanan()));
    return urutkanMenurutStok(daftar, (ni) => peta.get(ni) ?? 0);
  });

  const pilihKategori = (ni: string) =>
    batch(() => {
      props["atur-kategori"](ni);
      props["atur-sub"](subTerpakai(etalase, ni)[0]?.ni ?? "");
    });

  return (
    <Show
      when={tersaring().length > 0}
      fallback={
        <TampilanKosong
          judul="Belum ada produk yang tersedia"
          deskripsi="Tambahkan produk untuk mulai berjualan."
          fungsi={() => navigate(JalurFormulir.produk)}
        />
      }
    >
      <div class="grid w-full grid-cols-[auto_1fr_20rem] gap-4 p-4">
        <div class="flex flex-col gap-2" data-kategori>
          <button
            type="button"
            class={kelasChip(props.kategori() === SEMUA)}
            onClick={() => props["atur-kategori"](SEMUA)}
          >
            Semua
          </button>
          <For each={etalase["kategori-produk"]}>
            {(k) => (
              <button type="button" class={kelasChip(props.kategori() === k.ni)} onClick={() => pilihKategori(k.ni)}>
                {k.nama}
              </button>
            )}
          </For>
        </div>
        <div class="flex min-w-[12.5rem] flex-col gap-4">
          <Show when={daftarSub().length > 0}>
            <div class="flex flex-wrap gap-2" data-sub-kategori>
              <For each={daftarSub()}>
                {(s) => (
                  <button type="button" class={kelasChip(props.sub() === s.ni)} onClick={() => props["atur-sub"](s.ni)}>
                    {s.nama}
                  </button>
                )}
              </For>
            </div>
          </Show>
          <WadahData
            res={props["stok-etalase"]}
            memuat={<Memuat M={() => ({ tipe: "lingkaran" })} />}
            galat={<TampilanGalat />}
          >
            <div
              class="grid min-w-[12.5rem] grid-cols-1 gap-4 md:grid-cols-2 lg:grid-cols-3 2xl:grid-cols-4"
              data-grid-produk
            >
              <For each={tampil()}>
                {(p) => (
                  <KartuProduk
                    produk={p}
                    daftar-varian={etalase.varian}
                    pesanan={props.pesanan}
                    atur-pesanan={props["atur-pesanan"]}
                    stok={props.stok}
                  />
                )}
              </For>
            </div>
          </WadahData>
        </div>
        <div aria-hidden="true" />
        <DetailPesanan
          ni-tempat-usaha={props["ni-tempat-usaha"]}
          pesanan={props.pesanan}
          atur-pesanan={props["atur-pesanan"]}
          stok={props.stok}
          fungsi-pembaruan-stok={props["fungsi-pembaruan-stok"]}
        />
      </div>
    </Show>
  );
}
