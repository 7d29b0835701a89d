// The month calendar of the place's work schedules: year and month steppers, the grid with the
// schedules of each day, and the side panel with the cards of the selected day and the button
// that adds a schedule. The editor opens over the view.
import Minus from "lucide-solid/icons/minus";
import Plus from "lucide-solid/icons/plus";
import { For, Show, createEffect, createMemo, createSignal, untrack, type Accessor, type JSX } from "solid-js";
import { Memuat } from "../foundation/kit/Memuat";
import { muatSumber } from "../foundation/kit/sumber";
import { Tampilkan } from "../foundation/dialogs/Tampilkan";
import { WadahData } from "../foundation/kit/WadahData";
import { Alamat } from "../server/alamat";
import { ada } from "../server/balasan";
import { HARI, LABEL_HARI } from "./jadwal";
import { JendelaJadwal } from "./JendelaJadwal";
import { KartuJadwal } from "./KartuJadwal";
import { bacaDaftarJadwal, type JadwalTerbaca } from "./rekamanJadwal";
import {
  geserBulan,
  geserTahun,
  gridBulan,
  jadwalHari,
  namaBulanTahun,
  samaHari,
  tampilanJadwal,
  type SelKalender,
} from "./kalender";

function Stepper(props: { nilai: string; kurang: string; tambah: string; geser: (arah: number) => void }): JSX.Element {
  const tombol = "tombol-terang-biru flex h-12 w-12 shrink-0 items-center justify-center p-0";
  return (
    <div class="flex items-center justify-between gap-2">
      <button type="button" class={tombol} aria-label={props.kurang} onClick={() => props.geser(-1)}>
        <Minus />
      </button>
      <span class="min-w-0 truncate text-xl">{props.nilai}</span>
      <button type="button" class={tombol} aria-label={props.tambah} onClick={() => props.geser(1)}>
        <Plus />
      </button>
    </div>
  );
}

function SelHari(props: {
  sel: SelKalender;
  dipilih: boolean;
  jadwal: JadwalTerbaca[];
  pilih: () => void;
}): JSX.Element {
  return (
    <button
      type="button"
      class="relative flex aspect-square min-w-0 flex-col overflow-hidden text-left"
      classList={{ "bg-gray-200": props.dipilih, "bg-white": !props.dipilih }}
      aria-pressed={props.dipilih}
      data-tanggal={props.sel.tanggal}
      onClick={() => props.pilih()}
    >
      <span
        class="absolute top-0 right-0 flex h-6 w-6 items-center justify-center rounded-bl-lg text-sm"
        classList={{ "bg-terang-biru font-bold text-white": props.sel["hari-ini"], "bg-white": !props.sel["hari-ini"] }}
        data-hari-ini={props.sel["hari-ini"] ? "" : undefined}
      >
        {props.sel.tanggal}
      </span>
      <div class="mt-6 flex min-h-0 flex-col gap-1 overflow-auto p-1">
        <For each={props.jadwal}>
          {(j) => {
            const t = tampilanJadwal(j);
            return (
              <div class="rounded bg-yellow-200 p-1 text-xs" data-kotak-jadwal>
                <b>{t.nama}</b>
                <br />
                {`${t.jamMulai} - ${t.jamSelesai}`}
              </div>
            );
          }}
        </For>
      </div>
    </button>
  );
}

export function TampilanJadwal(props: { "ni-tempat-usaha": string }): JSX.Element {
  const niTempat = untrack(() => props["ni-tempat-usaha"]);
  const kini = new Date();
  const daftar = muatSumber(() => ({ alamat: Alamat.manajemen.jadwal.daftar, muatan: niTempat }), bacaDaftarJadwal);
  const [tampil, aturTampil] = createSignal(new Date(kini.getFullYear(), kini.getMonth(), 1));
  const [dipilih, aturDipilih] = createSignal<SelKalender>({
    tahun: kini.getFullYear(),
    bulan: kini.getMonth(),
    tanggal: kini.getDate(),
    "hari-ini": true,
  });
  // Closed, or open with the schedule's id ("" for a new one).
  const [editor, aturEditor] = createSignal<{ ni: string } | null>(null);

  const grid = createMemo(() => gridBulan(tampil().getFullYear(), tampil().getMonth(), kini));
  const nama = createMemo(() => namaBulanTahun(tampil()));
  const jadwalSel = (sel: SelKalender) => {
    const d = daftar();
    return ada(d) ? jadwalHari(d, sel) : [];
  };

  let kalender!: HTMLDivElement;
  let panel!: HTMLDivElement;
  // The panel is never taller than the calendar column.
  createEffect(() => {
    daftar();
    grid();
    const tinggi = kalender.offsetHeight;
    if (tinggi > 0) panel.style.maxHeight = `${tinggi}px`;
  });

  return (
    <div class="grid grid-cols-[1fr_20rem] items-start gap-4 p-4">
      <div ref={kalender} class="flex min-w-0 flex-col gap-4">
        {/* 30 % for the year, unless the window is too narrow for its buttons and number. */}
        <div class="grid grid-cols-[minmax(max-content,3fr)_minmax(0,7fr)] gap-4">
          <Stepper
            nilai={nama().tahun}
            kurang="Tahun sebelumnya"
            tambah="Tahun berikutnya"
            geser={(arah) => aturTampil((t) => geserTahun(t, arah, kini))}
          />
          <Stepper
            nilai={nama().bulan}
            kurang="Bulan sebelumnya"
            tambah="Bulan berikutnya"
            geser={(arah) => aturTampil((t) => geserBulan(t, arah))}
          />
        </div>
        <div class="grid grid-cols-7 gap-px border border-gray-300 bg-gray-300" data-grid-kalender>
          <For each={HARI}>
            {(h) => <div class="truncate bg-terang-biru p-1 text-center text-sm font-bold text-white">{LABEL_HARI[h]}</div>}
          </For>
          <For each={grid()}>
            {(sel) => (
              <Show when={sel.tanggal > 0} fallback={<div class="bg-white" data-sel-kosong />}>
                <SelHari
                  sel={sel}
                  dipilih={samaHari(sel, dipilih())}
                  jadwal={jadwalSel(sel)}
                  pilih={() => aturDipilih(sel)}
                />
              </Show>
            )}
          </For>
        </div>
      </div>
      <div ref={panel} class="sticky top-16 flex min-h-0 flex-col gap-4 rounded-2xl bg-white p-4 shadow-md">
        <h2 class="text-xl font-bold">Detail Jadwal</h2>
        <div class="flex min-h-0 flex-1 flex-col gap-2 overflow-auto" data-detail-jadwal>
          <WadahData res={daftar} memuat={<Memuat M={() => ({ tipe: "lingkaran" })} />} kosong={<></>}>
            {(d: Accessor<JadwalTerbaca[]>) => (
              <For each={jadwalHari(d(), dipilih())}>
                {(j) => <KartuJadwal jadwal={j} buka={() => aturEditor({ ni: j.ni })} />}
              </For>
            )}
          </WadahData>
          <p class="border-t border-gray-300 pt-2 text-center text-sm text-gray-400">Batas akhir</p>
        </div>
        <button
          type="button"
          class="tombol-terang-biru flex items-center justify-center"
          aria-label="Tambah jadwal"
          onClick={() => aturEditor({ ni: "" })}
        >
          <Plus />
        </button>
      </div>
      <Tampilkan nilai={editor()}>
        {(e) => (
          <JendelaJadwal
            ni={e().ni}
            ni-tempat-usaha={niTempat}
            muat-ulang={() => daftar.muatUlang()}
            tutup={() => aturEditor(null)}
          />
        )}
      </Tampilkan>
    </div>
  );
}
