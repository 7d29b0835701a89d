// The category picker: every category in a grey box of its own in both columns; a category and
// each of its sub-categories are chosen on their own.
import { For, Show } from "solid-js";
import { salinanPilihan, type DataJendelaPilihPilihan } from "../foundation/dialogs/JendelaPilihPilihan";
import { KerangkaPilihPilihan, TombolEntri } from "../foundation/dialogs/KerangkaPilihPilihan";
import type { Kelompok } from "./kelompok";
import { buangNi, tambahNi } from "./relasi";

export type DataPilihKategori = DataJendelaPilihPilihan<Kelompok, string[]>;

export function JendelaPilihKategori(props: { "jendela-pilih-pilihan": () => DataPilihKategori | null | undefined }) {
  const p = salinanPilihan(props["jendela-pilih-pilihan"], (d) => [...d], []);
  const kategori = p.rekaman?.pilihan ?? [];
  const dipilih = (ni: string) => p.salinan().includes(ni);
  const pilih = (ni: string) => p.aturSalinan((d) => tambahNi(d, ni));
  const lepas = (ni: string) => p.aturSalinan((d) => buangNi(d, ni));

  /** One category's box: its name (a button when `aktif` holds for it), then its sub-categories that `aktif` takes. */
  const Kotak = (q: { k: Kelompok; aktif: (ni: string) => boolean; tekan: (ni: string) => void }) => (
    <div class="flex w-full flex-wrap items-center gap-2 rounded-2xl bg-gray-200 p-4" data-kategori={q.k.nama}>
      <Show when={q.aktif(q.k.ni)} fallback={<span class="px-2 font-bold">{q.k.nama}</span>}>
        <TombolEntri class="font-bold" tekan={() => q.tekan(q.k.ni)}>
          {q.k.nama}
        </TombolEntri>
      </Show>
      <For each={(q.k.sub ?? []).filter((s) => q.aktif(s.ni))}>
        {(s) => <TombolEntri tekan={() => q.tekan(s.ni)}>{s.nama}</TombolEntri>}
      </For>
    </div>
  );

  return (
    <KerangkaPilihPilihan
      judul={p.rekaman?.judul}
      dipilih={<For each={kategori}>{(k) => <Kotak k={k} aktif={dipilih} tekan={lepas} />}</For>}
      pilihan={<For each={kategori}>{(k) => <Kotak k={k} aktif={(ni) => !dipilih(ni)} tekan={pilih} />}</For>}
      lanjutkan={p.lanjutkan}
      atur-ulang={p.tutup}
    />
  );
}
