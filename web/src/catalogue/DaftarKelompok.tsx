// The list view of categories or variant groups: read again each time it is shown, one numbered
// card per entry, the empty state for none and the fixed add button.
import type { Component } from "solid-js";
import { tampilanDaftarRekaman } from "../foundation/kit/TampilanDaftar";
import { KartuBernomor } from "./KartuBernomor";
import { bacaDaftarKelompok } from "./kelompok";
import type { SisiKelompok } from "./sisiKelompok";

/** The list view of one side. */
export function tampilanDaftarKelompok(sisi: SisiKelompok): Component<{ "ni-tempat-usaha": string }> {
  return tampilanDaftarRekaman({
    alamat: sisi.alamat.daftar,
    baca: bacaDaftarKelompok,
    formulir: sisi.formulir,
    kosong: sisi.kosong,
    tambah: sisi.tambah,
    kartu: (k, i, buka) => <KartuBernomor indeks={i() + 1} nama={k.nama} sub={k.sub} fungsi={() => buka(k.ni)} />,
  });
}
