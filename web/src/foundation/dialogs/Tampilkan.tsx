// Renders a dialog, toast or loading view into one of the page's mount elements. A closed value
// stays on the page for LAMA_KELUAR ms with `sedangKeluar()` true, so that its frame can play the
// out animation, and then always leaves: removal runs on this fixed timer, never on the
// animation library's completion event (that event is not sent when an animation is cut short,
// e.g. a dialog closed while it is still opening).
import {
  createComputed,
  createEffect,
  createContext,
  createSignal,
  For,
  onCleanup,
  untrack,
  useContext,
  type Accessor,
  type JSX,
  type Setter,
} from "solid-js";
import { Portal } from "solid-js/web";
import { PresenceContext } from "solid-motionone";

export type Wadah = "jendela" | "memuat" | "notifikasi";

/** Where a shown value goes: one of the mount elements, or "di-tempat" (where it is written). */
export type Tempat = Wadah | "di-tempat";

/** Length of the out animation, in ms; a closed value is removed after it. */
export const LAMA_KELUAR = 300;

export function elemenWadah(wadah: Wadah): HTMLElement {
  return document.getElementById(wadah) ?? document.body;
}

const KonteksKeluar = createContext<Accessor<boolean>>(() => false);

/** True while the value shown around the caller has been closed and is animating out. */
export function sedangKeluar(): Accessor<boolean> {
  return useContext(KonteksKeluar);
}

interface Lapisan<T> {
  nilai: Accessor<T>;
  aturNilai: Setter<T>;
  keluar: Accessor<boolean>;
  aturKeluar: Setter<boolean>;
}

export function Tampilkan<T>(props: {
  nilai: T | null | undefined | false;
  wadah?: Tempat;
  children: (nilai: Accessor<NonNullable<T>>) => JSX.Element;
}) {
  const [lapisan, aturLapisan] = createSignal<Lapisan<NonNullable<T>>[]>([]);
  // A value shown from inside another that is closing closes with it (a dialog of a menu).
  const indukKeluar = useContext(KonteksKeluar);
  const pewaktu = new Set<ReturnType<typeof setTimeout>>();
  onCleanup(() => pewaktu.forEach(clearTimeout));
  // The layer showing the current value; a closing layer is no longer current.
  let kini: Lapisan<NonNullable<T>> | null = null;

  const tutup = (l: Lapisan<NonNullable<T>>) => {
    l.aturKeluar(true);
    const waktu = setTimeout(() => {
      pewaktu.delete(waktu);
      aturLapisan((semua) => semua.filter((x) => x !== l));
    }, LAMA_KELUAR);
    pewaktu.add(waktu);
  };

  createComputed(() => {
    const v = props.nilai;
    untrack(() => {
      if (v) {
        const baru = v as NonNullable<T>;
        if (kini) {
          kini.aturNilai(() => baru);
          return;
        }
        // A value shown again while the previous one is still leaving gets a fresh view.
        const [nilai, aturNilai] = createSignal(baru);
        const [keluar, aturKeluar] = createSignal(false);
        kini = { nilai, aturNilai, keluar, aturKeluar };
        aturLapisan((semua) => [...semua, kini!]);
      } else if (kini) {
        const lama = kini;
        kini = null;
        tutup(lama);
      }
    });
  });

  // Keeps an enclosing Presence of a page from holding or skipping these animations.
  const isi = () => (
    <PresenceContext.Provider value={undefined}>
      <For each={lapisan()}>
        {(l) => (
          <LapisanTampil keluar={() => l.keluar() || indukKeluar()}>
            <KonteksKeluar.Provider value={() => l.keluar() || indukKeluar()}>{props.children(l.nilai)}</KonteksKeluar.Provider>
          </LapisanTampil>
        )}
      </For>
    </PresenceContext.Provider>
  );
  const wadah = props.wadah ?? "jendela";
  if (wadah === "di-tempat") return isi();
  return <Portal mount={elemenWadah(wadah)}>{isi()}</Portal>;
}

/** What a person can do to a layer; all of it is stopped once the layer is closing. */
const MASUKAN = ["click", "dblclick", "pointerdown", "pointerup", "mousedown", "mouseup", "keydown", "keypress", "keyup", "input", "submit"] as const;

function tahan(e: Event): void {
  e.preventDefault();
  e.stopImmediatePropagation();
}

/**
 * The box of one shown value. It takes no room of its own (its children are laid out as if it
 * were not there); once the value is closing it is inert, stops every pointer and key event
 * before it reaches the value (the page's handlers listen further up), and gives up the focus.
 */
function LapisanTampil(props: { keluar: Accessor<boolean>; children: JSX.Element }): JSX.Element {
  let kotak!: HTMLDivElement;
  createEffect(() => {
    if (!props.keluar()) return;
    kotak.setAttribute("inert", "");
    for (const jenis of MASUKAN) kotak.addEventListener(jenis, tahan, true);
    const aktif = document.activeElement;
    if (aktif instanceof HTMLElement && kotak.contains(aktif)) aktif.blur();
  });
  return (
    <div ref={kotak} class="contents" data-lapisan>
      {props.children}
    </div>
  );
}
