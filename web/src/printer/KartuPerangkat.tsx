// The device card: the chosen device in the header, the other listed devices as buttons below.
import { createEffect, createSignal, For, Show, type JSX } from "solid-js";
import Lock from "lucide-solid/icons/lock";
import Trash from "lucide-solid/icons/trash";
import { jenisPlatform } from "../foundation/host/perangkat";
import { bacaKunci, hapusKunci } from "../foundation/host/penyimpanan";
import { WadahData } from "../foundation/kit/WadahData";
import type { Sumber } from "../server/balasan";
import { cekIzinPerangkat, mintaIzinPerangkat, type JawabanDaftarPerangkat } from "./perintahPerangkat";

export type Ikon = (props: { size?: number; class?: string }) => JSX.Element;

export interface PropsKartuPerangkat {
  ikon: Ikon;
  judul: string;
  deskripsi: string;
  /** The fetched device list; undefined while it loads, a text when the listing failed. */
  perangkat: () => Sumber<JawabanDaftarPerangkat>;
  "atur-nilai": (alamat: string) => void | Promise<void>;
}

// A store write that fails shows nothing: the card has already changed.
function tanpaGalat(hasil: void | Promise<void>): void {
  void Promise.resolve(hasil).catch(() => undefined);
}

async function mintaIzin(): Promise<string> {
  const izin = await cekIzinPerangkat();
  if (izin === "granted") return izin;
  await mintaIzinPerangkat();
  return cekIzinPerangkat();
}

export function KartuPerangkat(props: PropsKartuPerangkat): JSX.Element {
  const [pilihan, aturPilihan] = createSignal("");
  const [izin, aturIzin] = createSignal("");
  const [tersimpan, aturTersimpan] = createSignal<string | undefined>();
  const seluler = jenisPlatform() === "mobile";
  // The stored choice is compared with the list once per opening, unless the user chose first.
  let dibandingkan = false;

  void bacaKunci({ kunci: "MesinCetak" }).then(aturTersimpan, () => undefined);
  if (seluler) void mintaIzin().then(aturIzin, () => undefined);

  createEffect(() => {
    const daftar = props.perangkat();
    const simpanan = tersimpan();
    if (dibandingkan || simpanan === undefined || typeof daftar !== "object" || daftar === null) return;
    dibandingkan = true;
    const cocok = daftar.data.find((p) => p.alamat === simpanan);
    if (cocok) aturPilihan(cocok.nama);
    else tanpaGalat(hapusKunci({ kunci: ["MesinCetak"] }));
  });

  const pilih = (nama: string, alamat: string) => {
    dibandingkan = true;
    aturPilihan(nama);
    tanpaGalat(props["atur-nilai"](alamat));
  };

  const hapus = () => {
    dibandingkan = true;
    aturPilihan("");
    tanpaGalat(hapusKunci({ kunci: ["MesinCetak"] }));
  };

  const Ikon = (p: { size: number; class?: string }) => props.ikon(p);

  return (
    <div class="mx-auto flex w-1/2 min-w-[40rem] flex-col">
      <div class="flex items-center justify-between gap-4 rounded-t-2xl bg-terang-biru p-4 text-white">
        <div class="flex items-center gap-3">
          <Ikon size={24} />
          <div>
            <p class="font-bold">{props.judul}</p>
            <p class="text-sm">{props.deskripsi}</p>
          </div>
        </div>
        <Show when={pilihan() !== ""} fallback={<p>Belum Diatur</p>}>
          <div class="flex items-center gap-2">
            <p>{pilihan()}</p>
            <button
              type="button"
              class="flex h-8 w-8 items-center justify-center rounded-md bg-gray-100"
              aria-label="Hapus mesin cetak"
              onClick={hapus}
            >
              <Trash size={16} class="text-red-500" />
            </button>
          </div>
        </Show>
      </div>
      <div class="flex min-h-40 flex-col items-center justify-center rounded-b-2xl border-x border-b border-gray-300 p-4">
        <Show
          when={!seluler || izin() === "granted"}
          fallback={
            <div class="flex flex-col items-center gap-2 text-gray-400">
              <Lock size={48} />
              <p>Izin bluetooth belum diberikan</p>
            </div>
          }
        >
          <WadahData res={props.perangkat}>
            {(daftar) => (
              <Show
                when={daftar().data.length > 0}
                fallback={
                  <div class="flex flex-col items-center gap-2 text-gray-400">
                    <Ikon size={48} />
                    <p>Tidak ada mesin cetak yang terdaftar</p>
                  </div>
                }
              >
                <div class="flex flex-wrap justify-center gap-3" data-baris-perangkat>
                  <For each={daftar().data.filter((p) => p.nama !== pilihan())}>
                    {(p) => (
                      <button type="button" class="kartu-aktif px-6 py-3" onClick={() => pilih(p.nama, p.alamat)}>
                        {p.nama}
                      </button>
                    )}
                  </For>
                </div>
              </Show>
            )}
          </WadahData>
        </Show>
      </div>
    </div>
  );
}
