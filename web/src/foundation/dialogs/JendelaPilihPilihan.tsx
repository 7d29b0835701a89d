// The two-column picker dialog: "Dipilih" on the left, "Pilihan" on the right.
import { For, createSignal, untrack } from "solid-js";
import { KerangkaPilihPilihan, TombolEntri } from "./KerangkaPilihPilihan";

/** What every picker record holds besides its choices: the title, the chosen entries and the two functions. */
export interface RekamanPilih<Pilihan> {
  judul: string;
  dipilih: Pilihan;
  "atur-form": (dipilih: Pilihan) => void;
  "atur-ulang": () => void;
}

/** The record every picker dialog takes; entry and choice shapes vary by picker. */
export interface DataJendelaPilihPilihan<Entri, Pilihan> extends RekamanPilih<Pilihan> {
  pilihan: Entri[];
}

/**
 * What every picker does with its record: reads it once when it opens (later changes of the
 * caller's record do not reach the open dialog), works on a copy of `dipilih`, and on
 * "Lanjutkan" hands the copy to `atur-form` and closes; "Kembali" and Escape only close.
 */
export function salinanPilihan<
  R extends { judul: string; dipilih: unknown; "atur-form": (dipilih: never) => void; "atur-ulang": () => void },
>(
  baca: () => R | null | undefined,
  salin: (dipilih: R["dipilih"]) => R["dipilih"],
  awal: R["dipilih"],
) {
  const rekaman = untrack(baca);
  const [salinan, aturSalinan] = createSignal<R["dipilih"]>(salin(rekaman ? rekaman.dipilih : awal));
  const tutup = () => rekaman?.["atur-ulang"]();
  const lanjutkan = () => {
    // The record's own `atur-form` takes its own `dipilih` type (the bound cannot name it).
    rekaman?.["atur-form"](salinan() as never);
    tutup();
  };
  return { rekaman, salinan, aturSalinan, tutup, lanjutkan };
}

export interface EntriPilih {
  ni: string;
  nama: string;
}

export function JendelaPilihPilihan(props: {
  "jendela-pilih-pilihan": () => DataJendelaPilihPilihan<EntriPilih, string[]> | null | undefined;
}) {
  const p = salinanPilihan(props["jendela-pilih-pilihan"], (d) => [...d], []);
  const pilihan = p.rekaman?.pilihan ?? [];
  const dipilih = p.salinan;
  const aturDipilih = p.aturSalinan;

  const kiri = () => pilihan.filter((e) => dipilih().includes(e.ni));
  const kanan = () => pilihan.filter((e) => !dipilih().includes(e.ni));

  return (
    <KerangkaPilihPilihan
      judul={p.rekaman?.judul}
      dipilih={
        <For each={kiri()}>
          {(e) => <TombolEntri tekan={() => aturDipilih((d) => d.filter((ni) => ni !== e.ni))}>{e.nama}</TombolEntri>}
        </For>
      }
      pilihan={
        <For each={kanan()}>
          {(e) => <TombolEntri tekan={() => aturDipilih((d) => [...d, e.ni])}>{e.nama}</TombolEntri>}
        </For>
      }
      lanjutkan={p.lanjutkan}
      atur-ulang={p.tutup}
    />
  );
}
