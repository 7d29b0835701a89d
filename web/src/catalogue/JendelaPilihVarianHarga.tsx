// The variant picker with an extra price per option: chosen groups as cards with one price
// field per option, the others as buttons; a group is chosen or removed as a whole.
import { For } from "solid-js";
import { salinanPilihan, type DataJendelaPilihPilihan } from "../foundation/dialogs/JendelaPilihPilihan";
import { KerangkaPilihPilihan, TombolEntri } from "../foundation/dialogs/KerangkaPilihPilihan";
import { KolomBilangan } from "../foundation/fields/KolomBilangan";
import { bacaBilanganPositif } from "../foundation/helpers/bilangan";
import type { Kelompok } from "./kelompok";
import type { RelasiVarian } from "./produk";
import { aturHarga, grupDipilih, grupPilihan, hapusGrup, lengkapiGrup, opsiGrup } from "./relasi";

export type DataPilihVarianHarga = DataJendelaPilihPilihan<Kelompok, RelasiVarian[]>;

export function JendelaPilihVarianHarga(props: {
  "jendela-pilih-pilihan": () => DataPilihVarianHarga | null | undefined;
}) {
  const baca = props["jendela-pilih-pilihan"];
  // A chosen group that has gained options since the product was saved shows them too, at 0.
  const p = salinanPilihan(
    baca,
    (d) => grupDipilih(baca()?.pilihan ?? [], d).reduce(lengkapiGrup, [...d]),
    [],
  );
  const grup = p.rekaman?.pilihan ?? [];
  const harga = (ni: string) => p.salinan().find((e) => e.ni === ni && e["ni-varian"] !== null)?.konten.harga ?? 0;

  return (
    <KerangkaPilihPilihan
      judul={p.rekaman?.judul}
      dipilih={
        <For each={grupDipilih(grup, p.salinan())}>
          {(g) => (
            <div class="flex w-full flex-col gap-4 rounded-2xl bg-white p-4 shadow-sm" data-grup={g.nama}>
              <TombolEntri class="self-start font-bold" tekan={() => p.aturSalinan((d) => hapusGrup(d, g))}>
                {g.nama}
              </TombolEntri>
              <For each={opsiGrup(g)}>
                {(o) => (
                  <KolomBilangan
                    teks={o.nama}
                    satuan="Rp"
                    baca={bacaBilanganPositif}
                    nilai={harga(o.ni)}
                    atur-nilai={(n) => p.aturSalinan((d) => aturHarga(d, o.ni, n))}
                  />
                )}
              </For>
            </div>
          )}
        </For>
      }
      pilihan={
        <For each={grupPilihan(grup, p.salinan())}>
          {(g) => <TombolEntri tekan={() => p.aturSalinan((d) => lengkapiGrup(d, g))}>{g.nama}</TombolEntri>}
        </For>
      }
      lanjutkan={p.lanjutkan}
      atur-ulang={p.tutup}
    />
  );
}
