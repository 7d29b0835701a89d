// The mixed `api` load on the real window: calls whose replies are 100 MiB that are not JSON,
// calls to a path that drips its reply at 2 bytes/s until the load ends, and plain echo calls,
// all side by side and each started again as soon as it is answered, for a fixed time. Each run
// is a fresh program. A
// run fails when the host ends, leaves a call unanswered past its limit, answers a call with
// anything but what the back end sent, or no longer answers a plain call once the load is over.
// Each run also says how long the back end's thread was held up at the most and how many large
// replies it sent whole, which tells a back end that fell behind from a host that did.
import { randomBytes } from "node:crypto";
import { monitorEventLoopDelay } from "node:perf_hooks";
import type { ServerResponse } from "node:http";
import { ROUTES } from "../../tests/backend/src/server.ts";
import { int, obj, text } from "../../tests/backend/src/shape.ts";
import { alive, canary, statusKib, whereShown, withProgram, type Browser, type Where } from "./program.ts";
import { once } from "../../tests/e2e/lib/page-script.ts";
import { sleep } from "../../tests/e2e/lib/processes.ts";
import { sendInPieces } from "./pieces.ts";

type Kind = "big" | "drip" | "echo";

const BIG_PATH = "/bench/campur/besar";
const DRIP_PATH = "/bench/campur/tetes";
const ECHO_PATH = "/bench/campur/gema";
const BIG_BYTES = 100 << 20;
// A JSON text "ttt…" sent one byte every 500 ms, closed when the load ends.
const DRIP_EVERY_MS = 500;
const LANES: Record<Kind, number> = { big: 20, drip: 60, echo: 40 }; // calls of each kind in flight at once

interface Load {
  lanes: Record<Kind, number>;
  limitMs: Record<Kind, number>; // a call unanswered this long is a fault
  paths: Record<Kind, string>;
  bigBytes: number;
}

function loadOf(seconds: number): Load {
  return {
    lanes: LANES,
    limitMs: { big: 240_000, drip: (seconds + 180) * 1000, echo: 180_000 },
    paths: { big: BIG_PATH, drip: DRIP_PATH, echo: ECHO_PATH },
    bigBytes: BIG_BYTES,
  };
}

interface Progress {
  answered: Record<Kind, number>;
  failedSends: number;
  wrong: string[];
  late: string[];
  inFlight: number;
}

// The back end's side of a run, to tell its own delays from the host's: the longest its thread
// was held up (it serves every call, and the benchmark's own driver, on one thread), and the
// large replies asked for and sent whole.
const stalls = monitorEventLoopDelay({ resolution: 20 });
const backEnd = { bigAsked: 0, bigSent: 0, loadOver: false };

const dripping = new Map<ServerResponse, NodeJS.Timeout>();

function drip(res: ServerResponse): void {
  // A call that reaches the back end after the load has ended is answered at once.
  if (backEnd.loadOver) return void res.end('""');
  res.write('"');
  dripping.set(res, setInterval(() => res.write("t"), DRIP_EVERY_MS));
  res.on("close", () => {
    clearInterval(dripping.get(res));
    dripping.delete(res);
  });
}

function endDrips(): void {
  backEnd.loadOver = true;
  for (const [res, timer] of dripping) {
    clearInterval(timer);
    res.end('"');
  }
  dripping.clear();
}

function serveLoad(): void {
  const body = randomBytes(BIG_BYTES);
  body[0] = 0x50; // "P": not JSON from the first byte on, like a zip archive
  // Written as it is, with its length, in pieces (pieces.ts); not kept for the back end's log,
  // whose digest of each reply would hold the back end's thread a while every time.
  const big = (res: ServerResponse) => {
    backEnd.bigAsked++;
    res.on("finish", () => backEnd.bigSent++);
    sendInPieces(res, body);
  };
  ROUTES[BIG_PATH] = { payload: "none", open: true, handle: () => ({ status: 200, contentType: "application/zip", stream: big, length: body.length }) };
  ROUTES[DRIP_PATH] = { payload: "none", open: true, handle: () => ({ status: 200, contentType: "application/json", stream: drip }) };
  ROUTES[ECHO_PATH] = { payload: obj({ n: int, s: text }), open: true, handle: (ctx) => ({ status: 200, json: ctx.payload }) };
}

/** Starts the load in the page; it runs until `__mixed.stop` is set. */
function startLoad(browser: Browser, seconds: number): Promise<void> {
  return browser.execute(once((load: Load) => {
    type Reply = { status?: number; body?: unknown };
    const m = (window as unknown as { __MARVOKI__: { invoke(c: string, a: object): Promise<unknown> } }).__MARVOKI__;
    const state = { answered: { big: 0, drip: 0, echo: 0 }, failedSends: 0, wrong: [] as string[], late: [] as string[], inFlight: 0, stop: false };
    (window as unknown as { __mixed: typeof state }).__mixed = state;
    const expected: Record<Kind, (r: Reply, n: number) => boolean> = {
      big: (r) => r.status === 200 && r.body instanceof Uint8Array && r.body.length === load.bigBytes && r.body[0] === 0x50,
      drip: (r) => r.status === 200 && typeof r.body === "string" && /^t*$/.test(r.body),
      echo: (r, n) => {
        const b = r.body as { n?: unknown; s?: unknown } | null;
        return r.status === 200 && !!b && b.n === n && b.s === `gema ${n}`;
      },
    };
    const shown = (r: unknown) => {
      const reply = r as Reply | null;
      if (!reply || typeof reply !== "object") return JSON.stringify(r).slice(0, 120);
      const body = reply.body instanceof Uint8Array ? `${reply.body.length} bytes` : JSON.stringify(reply.body)?.slice(0, 80);
      return `status ${reply.status}, body ${body}`;
    };
    let seq = 0;
    const lane = (kind: Kind) => {
      if (state.stop) return;
      const n = ++seq;
      const args = { alamat: load.paths[kind], kuki: "", ...(kind === "echo" ? { muatan: { n, s: `gema ${n}` } } : {}) };
      state.inFlight++;
      const timer = setTimeout(() => state.late.push(`${kind} call ${n} unanswered after ${load.limitMs[kind]} ms`), load.limitMs[kind]);
      // A back end too busy to take the call in time is answered as a failed send: counted, not a fault.
      const failedSend = kind === "echo" ? "API tidak dapat diakses (1)" : "API tidak dapat diakses (2)";
      m.invoke("api", args)
        .then((r) => {
          if (r === failedSend) state.failedSends++;
          else if (!r || typeof r !== "object" || !expected[kind](r as Reply, n)) return `${kind} call ${n} answered ${shown(r)}`;
          return "";
        }, (e: unknown) => `${kind} call ${n} rejected: ${String((e as Error)?.message ?? e).slice(0, 120)}`)
        .then((wrong) => {
          clearTimeout(timer);
          state.inFlight--;
          state.answered[kind]++;
          if (wrong) state.wrong.push(wrong);
          lane(kind);
        });
    };
    for (const kind of Object.keys(load.lanes) as Kind[]) for (let i = 0; i < load.lanes[kind]; i++) lane(kind);
  }), loadOf(seconds));
}

const progress = (browser: Browser): Promise<Progress | null> =>
  browser.execute(() => (window as unknown as { __mixed?: Progress }).__mixed ?? null);

interface Run {
  ended: boolean;
  faults: string[];
  line: string;
}

interface Seen {
  ended: boolean;
  faults: string[];
  last: Progress | null;
  peakMib: number;
}

/** The load on one program for `seconds`, then the calls in flight answered and a plain call. */
async function underLoad(browser: Browser, pid: number, seconds: number, seen: Seen): Promise<void> {
  const gone = (when: string) => {
    seen.ended = true;
    seen.faults.push(`the host ended ${when}`);
  };
  const begun = Date.now();
  Object.assign(backEnd, { bigAsked: 0, bigSent: 0, loadOver: false });
  stalls.reset();
  stalls.enable();
  await startLoad(browser, seconds);
  let polled = begun;
  while (Date.now() - begun < seconds * 1000) {
    await sleep(500);
    if (!alive(pid)) return gone(`${((Date.now() - begun) / 1000).toFixed(1)} s into the load`);
    if (Date.now() - polled >= 5000) {
      polled = Date.now();
      seen.last = (await progress(browser).catch(() => null)) ?? seen.last;
    }
  }
  seen.peakMib = statusKib(pid, "VmHWM") / 1024;
  await browser.execute(() => { (window as unknown as { __mixed: { stop: boolean } }).__mixed.stop = true; });
  endDrips();
  // The calls in flight are answered (or fall past their limits) before the run is judged.
  const drainUntil = Date.now() + 245_000;
  while (Date.now() < drainUntil) {
    await sleep(1000);
    if (!alive(pid)) return gone("while the last calls were answered");
    seen.last = (await progress(browser).catch(() => null)) ?? seen.last;
    if (seen.last && seen.last.inFlight === 0) break;
  }
  stalls.disable();
  if (!(await canary(browser).catch(() => false))) seen.faults.push("the host no longer answers a plain call after the load");
}

async function oneRun(program: string, seconds: number, where: Where): Promise<Run> {
  const seen: Seen = { ended: false, faults: [], last: null, peakMib: NaN };
  await withProgram(program, async (browser, pid) => {
    try {
      await underLoad(browser, pid, seconds, seen);
    } finally {
      endDrips();
    }
  }, where);
  const { ended, faults, last, peakMib } = seen;
  if (last) faults.push(...last.late, ...last.wrong);
  const answered = last ? `answered ${last.answered.big} big, ${last.answered.drip} dripping, ${last.answered.echo} echo ` +
                          `(${last.failedSends} of them as failed sends)` : "no progress read";
  const peak = Number.isNaN(peakMib) ? "" : `; host peak ${peakMib.toFixed(0)} MiB`;
  const back = `; back end held up ${(stalls.max / 1e9).toFixed(1)} s at the most (99 % of its turns within ` +
               `${(stalls.percentile(99) / 1e6).toFixed(0)} ms), sent ${backEnd.bigSent} of ${backEnd.bigAsked} large replies whole`;
  return { ended, faults, line: `${ended ? "host ENDED" : "host ran"}; ${answered}${peak}${back}; ${faults.length} faults` };
}

/** Runs the load `runs` times for `seconds` each; 0 when no run had a fault. */
export async function mixed(program: string, seconds: number, runs: number, where: Where = {}): Promise<number> {
  serveLoad();
  let ended = 0;
  let failed = 0;
  for (let run = 1; run <= runs; run++) {
    const r = await oneRun(program, seconds, where).catch((e: unknown): Run => ({
      ended: false, faults: [String(e instanceof Error ? e.stack ?? e.message : e).slice(0, 400)], line: "the run could not be made",
    }));
    if (r.ended) ended++;
    if (r.faults.length) failed++;
    console.log(`run ${run} of ${runs}, ${seconds} s: ${r.line}`);
    for (const f of r.faults.slice(0, 10)) console.log(`  ${f}`);
  }
  console.log(`mixed load (${LANES.big} big, ${LANES.drip} dripping, ${LANES.echo} echo calls) for ${seconds} s${whereShown(where)}: ` +
              `the host ended in ${ended} of ${runs} runs; ${failed} of ${runs} runs had faults`);
  return failed ? 1 : 0;
}
