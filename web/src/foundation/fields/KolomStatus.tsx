// The record status `tipe` of the place, product, raw-material and supplier forms: the status
// list read once when the form opens, and its select (the spinner while it loads, the resource
// view's error or "Tidak ada data" in its place otherwise).
import type { Accessor, JSX } from "solid-js";
import { Alamat } from "../../server/alamat";
import { bacaDaftar, bidangTeks, type BacaBidang, type Sumber } from "../../server/balasan";
import type { EntriPilihan } from "./KolomIsian";
import { KolomPilihan } from "./KolomPilihan";
import { Memuat } from "../kit/Memuat";
import { muatSumber } from "../kit/sumber";
import { WadahData } from "../kit/WadahData";

/** What the place, product and raw-material forms send while no status is chosen. */
const TANPA_STATUS = "None";

/** The status those forms send: "None" while none is chosen. */
export function statusTerkirim(tipe: string): string {
  return tipe === "" ? TANPA_STATUS : tipe;
}

/** Their status as read back for editing: "None" is no choice (the select shows its first, empty one). */
export const bidangStatus: BacaBidang<string> = (v) => {
  const tipe = bidangTeks(v);
  return tipe === TANPA_STATUS ? "" : tipe;
};

/** The status choices: each text of the list is both the value and the label. */
export const bacaDaftarStatus = bacaDaftar<EntriPilihan>((e) => (typeof e === "string" ? { nilai: e, nama: e } : undefined));

/** Reads the status list ("/modul/marvoki/unduh-status-umum", no payload). */
export function muatStatus(): Accessor<Sumber<EntriPilihan[]>> {
  return muatSumber(() => ({ alamat: Alamat.modul.statusUmum }), bacaDaftarStatus);
}

export interface PropsKolomStatus {
  sumber: Accessor<Sumber<EntriPilihan[]>>;
  /** The empty first choice ("Pilih status produk *"). */
  teks: string;
  nilai: string;
  "atur-nilai": (tipe: string) => void;
}

export function KolomStatus(props: PropsKolomStatus): JSX.Element {
  return (
    <WadahData res={props.sumber} memuat={<Memuat M={() => ({ tipe: "lingkaran" })} />}>
      {(d: Accessor<EntriPilihan[]>) => (
        <KolomPilihan teks={props.teks} pilihan={d()} nilai={props.nilai} atur-nilai={props["atur-nilai"]} />
      )}
    </WadahData>
  );
}
