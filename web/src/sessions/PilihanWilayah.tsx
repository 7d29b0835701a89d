// One level of the region cascade: its list, loaded whenever the level above holds an id.
import { Show, type JSX } from "solid-js";
import type { EntriPilihan } from "../foundation/fields/KolomIsian";
import { KolomPilihan } from "../foundation/fields/KolomPilihan";
import { Memuat } from "../foundation/kit/Memuat";
import { muatSumber } from "../foundation/kit/sumber";
import { WadahData } from "../foundation/kit/WadahData";
import { Alamat } from "../server/alamat";
import { bacaDaftarWilayah } from "./tempatUsaha";

export interface PropsPilihanWilayah {
  /** The id of the level above; "" leaves the level unrequested. */
  induk: string;
  teks: string;
  /** The text of the stand-in box while the level above is empty; none for the provinces. */
  pengganti?: string;
  nilai: string;
  "atur-nilai": (ni: string) => void;
}

export function PilihanWilayah(props: PropsPilihanWilayah): JSX.Element {
  // A new parent asks again; the reply for a parent that has since changed is dropped.
  const daftar = muatSumber(
    () => props.induk !== "" && { alamat: Alamat.manajemen.wilayah, muatan: props.induk },
    bacaDaftarWilayah,
  );

  return (
    <Show
      when={props.induk !== "" || props.pengganti === undefined}
      fallback={
        <div class="kolom-isian-nonaktif" data-pengganti>
          {props.pengganti}
        </div>
      }
    >
      <WadahData res={daftar} memuat={<Memuat M={() => ({ tipe: "lingkaran" })} />}>
        {(d: () => EntriPilihan[]) => (
          <KolomPilihan teks={props.teks} pilihan={d()} nilai={props.nilai} atur-nilai={props["atur-nilai"]} />
        )}
      </WadahData>
    </Show>
  );
}
