// The two-column picker dialog: "Dipilih" on the left, "Pilihan" on the right.
import { For, createSignal, untrack } from "solid-js";
import { KerangkaPilihPilihan } from "./KerangkaPilihPilihan";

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

function Entri(props: { entri: EntriPilih[]; tekan: (e: EntriPilih) => void }) {
  return (
    <For each={props.entri}>
      {(e) => (
        <button type="button" class="tombol-aktif bg-white" onClick={() => props.tekan(e)}>
          {e.nama}
        </button>
      )}
    </For>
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
    <KerangkaPilihPilihan
      judul={rekaman?.judul}
      dipilih={<Entri entri={kiri()} tekan={(e) => aturDipilih((d) => d.filter((ni) => ni !== e.ni))} />}
      pilihan={<Entri entri={kanan()} tekan={(e) => aturDipilih((d) => [...d, e.ni])} />}
      lanjutkan={lanjutkan}
      kembali={tutup}
    />
  );
}
