// The bridge's round trip on the real window, timed inside the page: a call of
// `plugin:app|version` (admitted and answered at once on the main thread, so the figure is the
// road itself: page world -> relay -> host -> relay -> page world) against two peers in the same
// web view:
//   echo:  a message with reply to a handler of the page's world that the host answers within
//          the handler (MARVOKI_BENCH_ECHO, end-to-end builds only). It is the web view's own
//          floor for a page -> host -> page round trip with no work at either end: the ratio
//          against it is what the bridge adds (its relay world, its hop to the main loop, its
//          answer as data through a function of the relay). This is the figure that counts.
//   fetch: a fetch of the app scheme's bytes path under a token that holds nothing (the host
//          answers it at once with 404): the road the page's bytes take, through the network
//          process; shown for scale.
// Each is timed 400 in a row (the latency of one call) and 400 at once (the cost a call when they
// queue); bridge and peers take turns in every round, so that a change of load on the machine
// reaches all of them.
import { inPage } from "../../tests/e2e/lib/helpers.ts";
import { until } from "../../tests/e2e/lib/processes.ts";
import { diJendela, median } from "../lib/window.ts";

const ROUNDS = Number(process.env.BENCH_RUNS ?? 7);
const CALLS = 400;

type Browser = WebdriverIO.Browser;
type Cara = "bridge" | "echo" | "fetch";
const CARA: Cara[] = ["bridge", "echo", "fetch"];
type Urutan = "in a row" | "at once";

/** Milliseconds a call, for `calls` calls of one kind, in a row or all at once. */
function timeCalls(browser: Browser, cara: Cara, urutan: Urutan): Promise<number> {
  return inPage<number>(browser, `
    const [cara, bersama, n] = args;
    const host = window.__MARVOKI__;
    const echo = window.webkit.messageHandlers.marvokiEcho;
    const one = {
      bridge: () => host.invoke("plugin:app|version").then((v) => { if (typeof v !== "string") throw new Error("no version"); }),
      echo: () => echo.postMessage("1.0.0").then((v) => { if (v !== "1.0.0") throw new Error("no echo"); }),
      fetch: () => fetch("app://localhost/__marvoki/bytes/none").then((r) => { if (r.status !== 404) throw new Error("fetch " + r.status); return r.arrayBuffer(); }),
    }[cara];
    await one();
    const t0 = performance.now();
    if (bersama) await Promise.all(Array.from({ length: n }, one));
    else for (let i = 0; i < n; i++) await one();
    return (performance.now() - t0) / n;`, cara, urutan === "at once", CALLS);
}

await diJendela({ program: process.argv[2], env: () => ({ MARVOKI_BENCH_ECHO: "1" }) }, async ({ t }) => {
  const { browser } = t;
  await until(async () => (await browser.execute(() => typeof (window as unknown as { __MARVOKI__?: unknown }).__MARVOKI__)) === "object", 60_000, 200);
  const hasil = {} as Record<`${Cara} ${Urutan}`, number[]>;
  for (const cara of CARA) for (const urutan of ["in a row", "at once"] as const) hasil[`${cara} ${urutan}`] = [];
  for (let r = 0; r < ROUNDS; r++) {
    for (const urutan of ["in a row", "at once"] as const) {
      // Turn the order about, so that none always follows another.
      const order = [...CARA.slice(r % 3), ...CARA.slice(0, r % 3)];
      for (const cara of order) hasil[`${cara} ${urutan}`].push(await timeCalls(browser, cara, urutan));
    }
  }
  console.log(`bridge round trip, ${CALLS} calls, median of ${ROUNDS} rounds (ms a call):`);
  for (const urutan of ["in a row", "at once"] as const) {
    const b = median(hasil[`bridge ${urutan}`]);
    const e = median(hasil[`echo ${urutan}`]);
    const f = median(hasil[`fetch ${urutan}`]);
    console.log(`  ${urutan.padEnd(8)}  bridge ${b.toFixed(3)}  echo ${e.toFixed(3)} (ratio ${(b / e).toFixed(2)} x)  fetch ${f.toFixed(3)} (ratio ${(b / f).toFixed(2)} x)`);
  }
});
