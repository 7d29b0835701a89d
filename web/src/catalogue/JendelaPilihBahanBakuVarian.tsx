// The picker of extra raw materials per variant option: chosen options by group, each with a
// "Bahan baku" button that opens the raw-material picker over this dialog; the nested picker
// writes only into this dialog's copy.
import { For, createSignal, type JSX } from "solid-js";
import { salinanPilihan, type RekamanPilih } from "../foundation/dialogs/JendelaPilihPilihan";
import { KerangkaPilihPilihan, TombolEntri } from "../foundation/dialogs/KerangkaPilihPilihan";
import { Tampilkan } from "../foundation/dialogs/Tampilkan";
import { TombolPilih } from "../foundation/dialogs/TombolPilih";
import type { DaftarUnitDimuat } from "../foundation/kit/Satuan";
import { JendelaPilihBahanBaku, type DataPilihBahanBaku } from "./JendelaPilihBahanBaku";
import type { Kelompok, SubTersimpan } from "./kelompok";
import { PEMILIH_BAHAN_BAKU, type EntriBahanBaku } from "../inventory/bahanBaku";
import type { RelasiVarianBahanBaku } from "./produk";
import { aturBahanOpsi, hapusOpsiBahan, opsiGrup, tambahOpsiBahan } from "./relasi";

/** The picker record: its choices are the product's chosen variant groups and raw materials. */
export interface DataPilihBahanBakuVarian extends RekamanPilih<RelasiVarianBahanBaku[]> {
  pilihan: { varian: Kelompok[]; "bahan-baku": EntriBahanBaku[] };
}

function Bagian(props: { judul: string; children: JSX.Element }) {
  return (
    <div class="flex w-full flex-col gap-2" data-grup={props.judul}>
      <div class="flex items-center gap-2">
        <p class="font-bold text-gray-500">{props.judul}</p>
        <hr class="grow border-gray-300" />
      </div>
      <div class="flex flex-wrap gap-4">{props.children}</div>
    </div>
  );
}

export function JendelaPilihBahanBakuVarian(props: {
  "jendela-pilih-pilihan": () => DataPilihBahanBakuVarian | null | undefined;
  /** The four unit lists, for the nested raw-material picker. */
  "daftar-satuan": DaftarUnitDimuat;
}) {
  const p = salinanPilihan(props["jendela-pilih-pilihan"], (d) => d.map((e) => ({ ...e })), []);
  // The record is read once, so its lists are plain values.
  const pilihan = p.rekaman?.pilihan;
  const grup = pilihan?.varian ?? [];
  const bahan = pilihan?.["bahan-baku"] ?? [];
  const entri = (ni: string) => p.salinan().find((e) => e.ni === ni);
  const opsiDipilih = (g: Kelompok) => opsiGrup(g).filter((o) => entri(o.ni));
  const opsiLain = (g: Kelompok) => opsiGrup(g).filter((o) => !entri(o.ni));
  /** A column: one section per group that has options of `opsi`, each option drawn by `isi`. */
  const perGrup = (opsi: (g: Kelompok) => SubTersimpan[], isi: (o: SubTersimpan) => JSX.Element) => (
    <For each={grup.filter((g) => opsi(g).length > 0)}>
      {(g) => (
        <Bagian judul={g.nama}>
          <For each={opsi(g)}>{isi}</For>
        </Bagian>
      )}
    </For>
  );

  const [bersarang, aturBersarang] = createSignal<DataPilihBahanBaku | null>(null);
  const bukaBahan = (o: SubTersimpan) =>
    aturBersarang({
      judul: PEMILIH_BAHAN_BAKU.judul,
      pilihan: bahan,
      dipilih: entri(o.ni)?.["relasi-bahan-baku"] ?? [],
      "atur-form": (hasil) => p.aturSalinan((d) => aturBahanOpsi(d, o.ni, hasil)),
      "atur-ulang": () => aturBersarang(null),
    });

  return (
    <>
      <KerangkaPilihPilihan
        judul={p.rekaman?.judul}
        dipilih={perGrup(opsiDipilih, (o) => (
          <div class="flex flex-col gap-2 rounded-2xl bg-white p-4 shadow-sm" data-opsi={o.nama}>
            <TombolEntri tekan={() => p.aturSalinan((d) => hapusOpsiBahan(d, o.ni))}>{o.nama}</TombolEntri>
            <TombolPilih
              teks={PEMILIH_BAHAN_BAKU.teks}
              jumlah={entri(o.ni)?.["relasi-bahan-baku"].length ?? 0}
              fungsi={() => bukaBahan(o)}
            />
          </div>
        ))}
        pilihan={perGrup(opsiLain, (o) => (
          <TombolEntri tekan={() => p.aturSalinan((d) => tambahOpsiBahan(d, o.ni))}>{o.nama}</TombolEntri>
        ))}
        lanjutkan={p.lanjutkan}
        atur-ulang={p.tutup}
      />
      <Tampilkan nilai={bersarang()}>
        {(d) => <JendelaPilihBahanBaku daftar-satuan={props["daftar-satuan"]} jendela-pilih-pilihan={d} />}
      </Tampilkan>
    </>
  );
}
