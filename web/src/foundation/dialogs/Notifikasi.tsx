// The toast: a coloured box at the top centre that closes itself 2,000 ms after it is shown.
import { createEffect, createSignal, onCleanup, type Accessor } from "solid-js";
import { Motion } from "solid-motionone";
import { LAMA_KELUAR, Tampilkan, sedangKeluar } from "./Tampilkan";

export interface DataNotifikasi {
  status: string; // "G" a failure, "B" a success
  teks: string;
  "atur-ulang": () => void;
}

export const LAMA_NOTIFIKASI = 2000;

function Kotak(props: { N: Accessor<DataNotifikasi> }) {
  // The timer is not restarted by a new record: it closes whichever record is current then.
  // It belongs to the toast, not to its box: a toast cleared earlier takes its timer with it,
  // so a box still fading out never closes the toast shown after it.
  const waktu = setTimeout(() => props.N()["atur-ulang"](), LAMA_NOTIFIKASI);
  const keluar = sedangKeluar();
  createEffect(() => {
    if (keluar()) clearTimeout(waktu);
  });
  onCleanup(() => clearTimeout(waktu));
  return (
    <Motion.div
      class="pointer-events-none fixed inset-x-0 top-8 flex justify-center"
      initial={{ opacity: 0, y: -32 }}
      animate={keluar() ? { opacity: 0, y: -32 } : { opacity: 1, y: 0 }}
      transition={{ duration: LAMA_KELUAR / 1000, easing: "ease" }}
    >
      <div
        role="status"
        class="pointer-events-auto rounded-2xl p-4 text-center text-white"
        classList={{ "bg-red-400": props.N().status === "G", "bg-green-500": props.N().status !== "G" }}
      >
        {props.N().teks}
      </div>
    </Motion.div>
  );
}

export function Notifikasi(props: { N: () => DataNotifikasi | null | undefined }) {
  return (
    <Tampilkan nilai={props.N()} wadah="notifikasi">
      {(n) => <Kotak N={n} />}
    </Tampilkan>
  );
}

/** A caller's toast value: `N` for `Notifikasi`, and the functions that set or clear it. */
export function buatNotifikasi() {
  const [N, aturN] = createSignal<DataNotifikasi | null>(null);
  const tutup = () => aturN(null);
  const tampilkan = (status: string, teks: string) =>
    aturN({ status, teks, "atur-ulang": tutup });
  return {
    N,
    tutup,
    tampilkan,
    gagal: (teks: string) => tampilkan("G", teks),
    berhasil: (teks: string) => tampilkan("B", teks),
  };
}
