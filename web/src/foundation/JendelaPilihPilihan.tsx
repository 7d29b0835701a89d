// The two-column picker dialog: "Dipilih" on the left, "Pilihan" on the right.
import { For, createSignal, untrack } from "solid-js";
import { BingkaiJendela } from "./BingkaiJendela";

/** The record every picker dialog takes; entry and choice shapes vary by picker. */
export interface DataJendelaPilihPilihan<Entri, Pilihan> {
  judul: string;
  pilihan: Entri[];
  dipilih: Pilihan;
  "atur-form": (dipilih: Pilihan) => void;
  "atur-ulang": () => void;
}

export interface EntriPilih {
  ni: string;
  nama: string;
}

function Kolom(props: { judul: string; entri: EntriPilih[]; tekan: (e: EntriPilih) => void }) {
  return (
    <div class="flex min-h-0 flex-col gap-2">
      <h2 class="font-bold">{props.judul}</h2>
      <div class="flex flex-wrap content-start gap-4 overflow-auto rounded-2xl bg-gray-100 p-4" data-kolom={props.judul}>
        <For each={props.entri}>
          {(e) => (
            <button type="button" class="tombol-aktif bg-white" onClick={() => props.tekan(e)}>
              {e.nama}
            </button>
          )}
        </For>
      </div>
    </div>
  );
}

export function JendelaPilihPilihan(props: {
  "jendela-pilih-pilihan": () => DataJendelaPilihPilihan<EntriPilih, string[]> | null | undefined;
}) {
  // Read once: later changes of the caller's record do not reach the open dialog.
  const rekaman = untrack(() => props["jendela-pilih-pilihan"]());
  const pilihan = rekaman?.pilihan ?? [];
  const [dipilih, aturDipilih] = createSignal<string[]>([...(rekaman?.dipilih ?? [])]);
  const tutup = () => rekaman?.["atur-ulang"]();

  const kiri = () => pilihan.filter((e) => dipilih().includes(e.ni));
  const kanan = () => pilihan.filter((e) => !dipilih().includes(e.ni));
  const lanjutkan = () => {
    rekaman?.["atur-form"]([...dipilih()]);
    tutup();
  };

  return (
    <BingkaiJendela atur-ulang={tutup}>
      <div class="flex min-h-0 flex-col gap-8 bg-white p-12">
        <div class="flex min-h-0 flex-1 flex-col gap-4 overflow-auto">
          <h1 class="text-3xl font-bold text-terang-biru">{rekaman?.judul}</h1>
          <div class="grid min-h-0 flex-1 grid-cols-2 gap-8">
            <Kolom judul="Dipilih" entri={kiri()} tekan={(e) => aturDipilih((d) => d.filter((ni) => ni !== e.ni))} />
            <Kolom judul="Pilihan" entri={kanan()} tekan={(e) => aturDipilih((d) => [...d, e.ni])} />
          </div>
        </div>
        <div class="flex flex-col gap-4">
          <button type="button" class="tombol-terang-biru" onClick={lanjutkan}>
            Lanjutkan
          </button>
          <button type="button" class="cursor-pointer text-gray-500" onClick={tutup}>
            Kembali
          </button>
        </div>
      </div>
    </BingkaiJendela>
  );
}
