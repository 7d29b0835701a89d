// Many large answers at once on the real window: N `api` calls made together, each answered with
// the same bytes that are not JSON, on a fresh program per run: with their length, so that the
// host hands them to the page while they arrive, or (chunked) without it, so that it hands them
// over once each is whole, while the page still reads those of the others. A run fails when any
// call is not answered with all its bytes, or not within the limit, or the host ends. With a lifetime (a test
// seam of end-to-end builds) the host keeps bytes that nobody fetches for that long instead of
// 60 s, so that the bytes' wait for a busy page shows at a smaller scale.
import { randomBytes } from "node:crypto";
import { ROUTES } from "../../tests/backend/src/server.ts";
import { once } from "../../tests/e2e/lib/page-script.ts";
import { sleep } from "../../tests/e2e/lib/processes.ts";
import { sendInPieces } from "./pieces.ts";
import { alive, statusKib, whereShown, withProgram, type Browser, type Where } from "./program.ts";

const PATH = "/bench/serentak";
const LIMIT_MS = 600_000;

export interface AtOnce {
  calls: number;
  mib: number;
  runs: number;
  lifetimeMs?: number;
  chunked: boolean;
  where: Where;
}

interface Outcome {
  whole: number;
  failures: string[];
  lastMs: number;
}

function start(browser: Browser, calls: number, size: number): Promise<void> {
  return browser.execute(once((n: number, bytes: number, path: string) => {
    const m = (window as unknown as { __MARVOKI__: { invoke(c: string, a: object): Promise<unknown> } }).__MARVOKI__;
    const out = { whole: 0, failures: [] as string[], lastMs: 0, done: 0 };
    (window as unknown as { __serentak: typeof out }).__serentak = out;
    const begun = performance.now();
    for (let i = 0; i < n; i++) {
      m.invoke("api", { alamat: path, kuki: "" }).then((r) => {
        const body = (r as { body?: unknown } | null)?.body;
        if (body instanceof Uint8Array && body.length === bytes && body[0] === 0x50) out.whole++;
        else out.failures.push(`call ${i} answered ${JSON.stringify(r).slice(0, 120)}`);
      }, (e: unknown) => {
        out.failures.push(`call ${i} rejected: ${String((e as Error)?.message ?? e).slice(0, 160)}`);
      }).finally(() => {
        out.done++;
        out.lastMs = performance.now() - begun;
      });
    }
  }), calls, size, PATH);
}

const read = (browser: Browser): Promise<(Outcome & { done: number }) | null> =>
  browser.execute(() => (window as unknown as { __serentak?: Outcome & { done: number } }).__serentak ?? null);

/** The runs; 0 when every call of every run got its bytes whole. */
export async function atOnce(program: string, o: AtOnce): Promise<number> {
  const body = randomBytes(o.mib << 20);
  body[0] = 0x50; // "P": not JSON from the first byte on, like a zip archive
  ROUTES[PATH] = {
    payload: "none", open: true,
    handle: () => ({ status: 200, contentType: "application/zip", stream: (res) => sendInPieces(res, body), length: o.chunked ? undefined : body.length }),
  };
  const env: Record<string, string> = o.lifetimeMs ? { MARVOKI_E2E_BYTES_LIFETIME_MS: String(o.lifetimeMs) } : {};
  const how = (o.chunked ? ", chunked" : "") + (o.lifetimeMs ? `, bytes kept ${o.lifetimeMs} ms` : "") + whereShown(o.where);
  let failed = 0;
  for (let run = 1; run <= o.runs; run++) {
    let line = "";
    const faults: string[] = [];
    await withProgram(program, async (browser, pid) => {
      await start(browser, o.calls, body.length);
      const begun = Date.now();
      let seen: (Outcome & { done: number }) | null = null;
      while (Date.now() - begun < LIMIT_MS) {
        await sleep(1000);
        if (!alive(pid)) {
          faults.push("the host ended");
          break;
        }
        seen = (await read(browser).catch(() => null)) ?? seen;
        if (seen && seen.done === o.calls) break;
      }
      const peak = statusKib(pid, "VmHWM") / 1024;
      if (!seen || seen.done < o.calls) faults.push(`${o.calls - (seen?.done ?? 0)} calls unanswered after ${LIMIT_MS / 1000} s`);
      if (seen) faults.push(...seen.failures);
      line = `${seen?.whole ?? 0} of ${o.calls} whole, the last answered after ${((seen?.lastMs ?? 0) / 1000).toFixed(1)} s; ` +
             `host peak ${peak.toFixed(0)} MiB`;
    }, { ...o.where, env }).catch((e: unknown) => {
      faults.push(String(e instanceof Error ? e.message : e).split("\n")[0]!.slice(0, 200));
    });
    if (faults.length) failed++;
    console.log(`run ${run} of ${o.runs}, ${o.calls} x ${o.mib} MiB at once${how}: ${line || "the run could not be made"}; ${faults.length} faults`);
    for (const f of faults.slice(0, 10)) console.log(`  ${f}`);
  }
  console.log(`${o.calls} answers of ${o.mib} MiB at once: ${failed} of ${o.runs} runs had faults`);
  return failed ? 1 : 0;
}
