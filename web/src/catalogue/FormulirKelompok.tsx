// The edit form of a category or a variant group: the name, the sub-entry fields in a grid of
// four columns, the plus button, and the save with its checks in their order.
import Plus from "lucide-solid/icons/plus";
import { Index, Show, type Component, type JSX } from "solid-js";
import { unwrap } from "solid-js/store";
import { HalamanFormulir } from "../foundation/kit/HalamanFormulir";
import { KolomIsian } from "../foundation/fields/KolomIsian";
import { buatFormulirRekaman, periksaSesi, type Periksa } from "../foundation/kit/formulirRekaman";
import { KELOMPOK_BARU, bacaKelompok, buatKelompok, hapusSub, tambahSub, ubahSub, type IsianKelompok } from "./kelompok";
import type { PropsKolomSub } from "./KolomSub";
import type { SisiKelompok } from "./sisiKelompok";

/** The checks of the form's values, in their fixed order (after the session check). */
export function periksaKelompok(sisi: SisiKelompok): Periksa<IsianKelompok>[] {
  const min = sisi.minimumSub;
  return [
    (f) => f.nama === "" && sisi.pesanNamaKosong,
    (f) => !!min && f.sub.length < min.jumlah && min.pesan,
    (f) => f.sub.some((s) => s.nama === "") && sisi.pesanSubKosong,
  ];
}

export function FormulirKelompok(props: {
  sisi: SisiKelompok;
  kolom: Component<Omit<PropsKolomSub, "teks">>;
}): JSX.Element {
  const sisi = props.sisi;
  const KolomSub = props.kolom;
  const f = buatFormulirRekaman<IsianKelompok>({
    awal: KELOMPOK_BARU,
    alamat: sisi.alamat,
    baca: bacaKelompok,
    periksa: [periksaSesi, ...periksaKelompok(sisi)],
    muatan: buatKelompok,
  });
  const k = f.rekaman;
  const isi = () => unwrap(k);

  return (
    <HalamanFormulir formulir={f} judul={f.baru() ? sisi.judulBaru : sisi.judulEdit}>
      <KolomIsian teks={sisi.labelNama} tipe="text" {...f.ikat("nama")} />
      <Show when={k.sub.length > 0}>
        <div class="grid grid-cols-4 gap-4">
          <Index each={k.sub}>
            {(s, i) => (
              <KolomSub
                sub={s()}
                fungsi-atur={(nama) => nama !== s().nama && f.atur(ubahSub(isi(), i, nama))}
                fungsi-hapus={() => f.atur(hapusSub(isi(), i))}
              />
            )}
          </Index>
        </div>
      </Show>
      <button
        type="button"
        class="tombol-terang-biru self-start"
        aria-label={`Tambah ${sisi.labelSub.replace(/^Nama /, "").replace(/\*$/, "")}`}
        onClick={() => f.atur(tambahSub(isi()))}
      >
        <Plus />
      </button>
    </HalamanFormulir>
  );
}
