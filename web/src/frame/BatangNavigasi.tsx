// The side menu: the user's menu entries with one open group at a time. The choices that end
// the session or log out first ask for the counted cash and report the session's end.
import { Alamat } from "../server/alamat";
import { createSignal, For, onCleanup, onMount, Show, untrack, type JSX } from "solid-js";
import { IkonPanah } from "../foundation/media/IkonPanah";
import { bacaKunci } from "../foundation/host/penyimpanan";
import { Tampilkan } from "../foundation/dialogs/Tampilkan";
import { panggilApi } from "../server/panggilApi";
import { JendelaUangTunai } from "../sessions/JendelaUangTunai";
import { buatSesiSelesai, detikUnix } from "../sessions/sesi";
import { bagianPosisi, butuhUangTunai, menuPengguna, TANPA_GRUP, type EntriMenu } from "./navigasi";

export interface PropsBatangNavigasi {
  "tipe-pengguna": string;
  "nama-tempat-usaha": string;
  "posisi-navigasi": () => string;
  "atur-posisi-navigasi": (posisi: string) => void;
  "atur-ulang": () => void;
}

const bacaTeks = (kunci: string) => bacaKunci({ kunci }).catch(() => "");

/** Reports the session's end; the reply is neither awaited nor shown. */
async function laporSesiSelesai(selesai: number, uangTunai: number): Promise<void> {
  const ni = await bacaTeks("NiSesi");
  const niTempatUsaha = await bacaTeks("NiTempatUsaha");
  void panggilApi({
    alamat: Alamat.modul.sesiSelesai,
    muatan: buatSesiSelesai({ ni, "ni-tempat-usaha": niTempatUsaha, selesai, "uang-tunai": uangTunai }),
  });
}

export function BatangNavigasi(props: PropsBatangNavigasi): JSX.Element {
  // Each opening starts from the current position, with no choice pending.
  const [penanda, aturPenanda] = createSignal(untrack(() => props["posisi-navigasi"]()));
  const [tertunda, aturTertunda] = createSignal<string | null>(null);
  const grupTerbuka = () => bagianPosisi(penanda()).grup;
  const itemTerpilih = () => bagianPosisi(penanda()).item;

  onMount(() => {
    const lepas = (e: KeyboardEvent) => {
      if (e.key === "Escape") props["atur-ulang"]();
    };
    document.addEventListener("keyup", lepas);
    onCleanup(() => document.removeEventListener("keyup", lepas));
  });

  const pilih = (posisi: string) => {
    if (butuhUangTunai(posisi)) {
      aturTertunda(posisi);
      return;
    }
    props["atur-posisi-navigasi"](posisi);
    props["atur-ulang"]();
  };

  const tapGrup = (nama: string) => aturPenanda(grupTerbuka() === nama ? TANPA_GRUP : `${nama}|_`);

  const konfirmasi = (uangTunai: number) => {
    const posisi = tertunda();
    aturTertunda(null);
    if (posisi === null) return;
    const selesai = detikUnix(Date.now());
    // The ids are read before the device's own end of the session deletes them.
    void laporSesiSelesai(selesai, uangTunai).finally(() => {
      props["atur-posisi-navigasi"](posisi);
      props["atur-ulang"]();
    });
  };

  const Entri = (p: { entri: EntriMenu }) => (
    <Show
      when={p.entri.pilihan}
      fallback={
        <button
          type="button"
          class={`p-4 text-left ${penanda() === p.entri.nama ? "bg-terang-biru text-white" : ""}`}
          onClick={() => pilih(p.entri.nama)}
        >
          {p.entri.nama}
        </button>
      }
    >
      {(pilihan) => {
        const terbuka = () => grupTerbuka() === p.entri.nama;
        return (
          <>
            <button
              type="button"
              aria-expanded={terbuka()}
              class={`relative flex items-center p-4 text-left ${terbuka() ? "bg-terang-biru text-white" : ""}`}
              onClick={() => tapGrup(p.entri.nama)}
            >
              {p.entri.nama}
              <span
                class={`absolute top-1/2 right-4 -translate-y-1/2 transition-transform duration-200 ${
                  terbuka() ? "text-white" : "rotate-90"
                }`}
              >
                <IkonPanah />
              </span>
            </button>
            <Show when={terbuka()}>
              <div class="flex flex-col bg-terang-biru pb-4 pl-4" data-grup={p.entri.nama}>
                <For each={pilihan()}>
                  {(item, i) => (
                    <button
                      type="button"
                      class={`p-4 text-left text-sm ${i() === 0 ? "rounded-tl-xl" : ""} ${
                        i() === pilihan().length - 1 ? "rounded-bl-xl" : ""
                      } ${itemTerpilih() === item.nama ? "bg-white" : "bg-terang-biru text-white"}`}
                      onClick={() => pilih(`${p.entri.nama}|${item.nama}`)}
                    >
                      {item.nama}
                    </button>
                  )}
                </For>
              </div>
            </Show>
          </>
        );
      }}
    </Show>
  );

  return (
    <nav class="flex h-screen w-80 flex-col overflow-y-auto bg-white">
      <div class="bg-gray-200 p-4">
        <p class="text-center text-lg font-bold">{props["nama-tempat-usaha"]}</p>
      </div>
      <For each={menuPengguna(props["tipe-pengguna"])}>{(e) => <Entri entri={e} />}</For>
      <Tampilkan nilai={tertunda() !== null}>
        {() => <JendelaUangTunai fungsi={konfirmasi} atur-ulang={() => aturTertunda(null)} />}
      </Tampilkan>
    </nav>
  );
}
