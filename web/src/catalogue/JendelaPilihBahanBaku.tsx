// The raw-material picker: each chosen raw material as a card with its amount and a unit select
// of its own dimension; the others as buttons, which add it with its own unit and amount 0.
import { For } from "solid-js";
import { salinanPilihan, type DataJendelaPilihPilihan } from "../foundation/dialogs/JendelaPilihPilihan";
import { KerangkaPilihPilihan, TombolEntri } from "../foundation/dialogs/KerangkaPilihPilihan";
import { KolomBilangan } from "../foundation/fields/KolomBilangan";
import { namaSatuan, pilihanUnit, type DaftarUnitDimuat } from "../foundation/kit/Satuan";
import type { EntriBahanBaku } from "../inventory/bahanBaku";
import type { RelasiBahanBaku } from "./produk";
import { aturJumlahBahan, aturSatuanBahan, hapusBahan, tambahBahan } from "./relasi";

export type DataPilihBahanBaku = DataJendelaPilihPilihan<EntriBahanBaku, RelasiBahanBaku[]>;

export interface PropsJendelaPilihBahanBaku {
  "jendela-pilih-pilihan": () => DataPilihBahanBaku | null | undefined;
  /** The four unit lists, as the form loaded them. */
  "daftar-satuan": DaftarUnitDimuat;
}

export function JendelaPilihBahanBaku(props: PropsJendelaPilihBahanBaku) {
  const p = salinanPilihan(props["jendela-pilih-pilihan"], (d) => d.map((e) => ({ ...e })), []);
  const bahan = p.rekaman?.pilihan ?? [];
  const entri = (ni: string) => p.salinan().find((e) => e.ni === ni);
  const dimensi = (b: EntriBahanBaku) => Object.keys(b.satuan)[0] ?? "";

  return (
    <KerangkaPilihPilihan
      judul={p.rekaman?.judul}
      dipilih={
        <For each={bahan.filter((b) => entri(b.ni))}>
          {(b) => (
            <div class="flex w-full flex-col gap-4 rounded-2xl bg-white p-4 shadow-sm" data-bahan={b.nama}>
              <TombolEntri class="self-start font-bold" tekan={() => p.aturSalinan((d) => hapusBahan(d, b.ni))}>
                {b.nama}
              </TombolEntri>
              <KolomBilangan
                teks="Jumlah"
                nilai={entri(b.ni)?.konten.jumlah ?? 0}
                atur-nilai={(n) => p.aturSalinan((d) => aturJumlahBahan(d, b.ni, n))}
                pilihan={pilihanUnit(props["daftar-satuan"], dimensi(b))}
                nilai-pilihan={namaSatuan(entri(b.ni)?.konten.satuan)}
                atur-nilai-pilihan={(u) => p.aturSalinan((d) => aturSatuanBahan(d, b.ni, { [dimensi(b)]: u }))}
              />
            </div>
          )}
        </For>
      }
      pilihan={
        <For each={bahan.filter((b) => !entri(b.ni))}>
          {(b) => <TombolEntri tekan={() => p.aturSalinan((d) => tambahBahan(d, b))}>{b.nama}</TombolEntri>}
        </For>
      }
      lanjutkan={p.lanjutkan}
      atur-ulang={p.tutup}
    />
  );
}
