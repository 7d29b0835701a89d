// The list view of categories or variant groups: read again each time it is shown, one numbered
// card per entry, the empty state for none and the fixed add button.
import type { JSX } from "solid-js";
import { TampilanDaftarRekaman } from "../foundation/kit/TampilanDaftar";
import { KartuBernomor } from "./KartuBernomor";
import { bacaDaftarKelompok } from "./kelompok";
import type { SisiKelompok } from "./sisiKelompok";

export function DaftarKelompok(props: { sisi: SisiKelompok; "ni-tempat-usaha": string }): JSX.Element {
  // Copied once: the side does not change while the view is shown.
  const sisi = props.sisi;
  return (
    <TampilanDaftarRekaman
      alamat={sisi.alamat.daftar}
      baca={bacaDaftarKelompok}
      ni-tempat-usaha={props["ni-tempat-usaha"]}
      formulir={sisi.formulir}
      kosong={sisi.kosong}
      tambah={sisi.tambah}
    >
      {(k, i, buka) => <KartuBernomor indeks={i() + 1} nama={k.nama} sub={k.sub} fungsi={() => buka(k.ni)} />}
    </TampilanDaftarRekaman>
  );
}
