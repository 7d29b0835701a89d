// The list view of categories or variant groups: read again each time it is shown, one numbered
// card per entry, the empty state for none and the fixed add button.
import type { JSX } from "solid-js";
import { TampilanDaftar } from "../foundation/kit/TampilanDaftar";
import { muatSumber } from "../foundation/kit/sumber";
import { KartuBernomor } from "./KartuBernomor";
import { bacaDaftarKelompok } from "./kelompok";
import type { SisiKelompok } from "./sisiKelompok";

export function DaftarKelompok(props: { sisi: SisiKelompok; "ni-tempat-usaha": string }): JSX.Element {
  // Copied once: the view reads its list when it is created.
  const sisi = props.sisi;
  const niTempatUsaha = props["ni-tempat-usaha"];
  const daftar = muatSumber(() => ({ alamat: sisi.alamat.daftar, muatan: niTempatUsaha }), bacaDaftarKelompok);
  return (
    <TampilanDaftar sumber={daftar} formulir={sisi.formulir} kosong={sisi.kosong} tambah={sisi.tambah}>
      {(k, i, buka) => <KartuBernomor indeks={i() + 1} nama={k.nama} sub={k.sub} fungsi={() => buka(k.ni)} />}
    </TampilanDaftar>
  );
}
