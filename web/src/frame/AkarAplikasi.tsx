// The page root: the router with the route table inside one full-window frame, plus the
// page-wide behaviours installed at mount.
import { Router, type RouteDefinition, type RouteSectionProps } from "@solidjs/router";
import { createEffect, on, onCleanup, onMount, Show, type JSX } from "solid-js";
import { Notifikasi, buatNotifikasi } from "../foundation/dialogs/Notifikasi";
import { PESAN_RAHASIA_SEMENTARA, rahasiaSementara } from "../foundation/host/penyimpanan";
import { mulaiPembaruanSenyap } from "./pembaruan";
import { pasangPerilakuJendela } from "./perilakuJendela";
import { GrupManajemen } from "./jalur";
import { RuteHalaman, RuteManajemen, type Rute } from "./rute";

/** The full-window frame; it shows the page only for a path that is in the table exactly. */
function bingkai(jalur: ReadonlySet<string>) {
  return (props: RouteSectionProps): JSX.Element => (
    <div class="h-screen w-screen">
      <Show when={jalur.has(props.location.pathname)}>{props.children}</Show>
    </div>
  );
}

export interface PropsAkarAplikasi {
  /** Replaces the route tables (tests). */
  halaman?: readonly Rute[];
  manajemen?: readonly Rute[];
}

export function AkarAplikasi(props: PropsAkarAplikasi): JSX.Element {
  onMount(() => {
    const hentikanPembaruan = mulaiPembaruanSenyap();
    const lepasPerilaku = pasangPerilakuJendela();
    onCleanup(() => {
      hentikanPembaruan();
      lepasPerilaku();
    });
  });

  const halaman = props.halaman ?? RuteHalaman;
  const manajemen = props.manajemen ?? RuteManajemen;
  // The router itself ignores letter case and a trailing "/"; the frame holds to exact paths.
  const jalur = new Set([
    ...halaman.map((r) => r.path),
    ...manajemen.map((r) => GrupManajemen + r.path),
  ]);
  const definisi = (r: Rute): RouteDefinition => ({ path: r.path, component: r.halaman });
  const rute: RouteDefinition[] = [
    ...halaman.map(definisi),
    { path: GrupManajemen, children: manajemen.map(definisi) },
  ];

  // Told once, whichever page kept the first secret (the login's cookies, as a rule).
  const pemberitahuan = buatNotifikasi();
  createEffect(on(rahasiaSementara, (ya) => ya && pemberitahuan.gagal(PESAN_RAHASIA_SEMENTARA)));

  return (
    <>
      <Router root={bingkai(jalur)}>{rute}</Router>
      <Notifikasi N={pemberitahuan.N} />
    </>
  );
}
