// How the page is drawn where the display's GL is Mesa's software rasterizer (Xvfb, a virtual
// machine, a till without GPU drivers): on the CPU, without the GL compositor whose thread took
// the web process down about a second after a failed sale; where a GPU is reported, or the
// user set WebKit's GL variables, WebKit keeps its compositor.
import { readdirSync, readFileSync } from "node:fs";
import { assert, payInCash, waitForText } from "../lib/helpers.ts";
import { spec, type SpecContext } from "../lib/kasus.ts";
import { programProcesses, sleep, until } from "../lib/processes.ts";
import { addToOrder, toCashier } from "./cashier.spec.ts";

const SALE = "/marvoki/utama/unggah-transaksi-produk";
const START = "/modul/akun/cek-admin-produk"; // the start page's first call, again after a reload

/** The names of the threads of process `pid`. */
function threads(pid: number): string[] {
  return readdirSync(`/proc/${pid}/task`).flatMap((t) => {
    try {
      return [readFileSync(`/proc/${pid}/task/${t}/comm`, "utf8").trim()];
    } catch {
      return []; // ended meanwhile
    }
  });
}

/** The web process once the start page has called the back end, and its GL threads: Mesa's
 *  rasterizer threads, WebKit's compositor and its GPU painting workers. */
async function glThreads({ backend, driverPid }: SpecContext): Promise<{ web: number; gl: string[] }> {
  assert.ok(await until(() => backend.requests(START).length > 0, 15_000), "the page did not start");
  await sleep(1_000);
  const { web, names } = programProcesses(driverPid);
  assert.ok(web, `no web process among ${names}`);
  return { web, gl: threads(web).filter((n) => /llvmpipe|Compositor|SkiaGPU/.test(n)) };
}

const keeps: { why: string; env: Record<string, string> }[] = [
  { why: "a GPU is reported", env: { MARVOKI_TEST_GL_RENDERER: "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)" } },
  { why: "the user paints on the CPU through WebKit's own variable", env: { WEBKIT_SKIA_ENABLE_CPU_RENDERING: "1" } },
];

export default [
  spec("on software GL the web process draws and composites without GL", async (t) => {
    const { gl } = await glThreads(t);
    assert.deepEqual(gl, []);
  }),

  ...keeps.map(({ why, env }) =>
    spec(`WebKit keeps its GL compositor where ${why}`, async (t) => {
      const { gl } = await glThreads(t);
      assert.ok(gl.some((n) => /Compositor/.test(n)), `the web process's GL threads: ${gl.join(", ")}`);
    }, { env: () => env })),

  spec("a failed sale leaves the web process and the page as they were", async (t) => {
    const { browser, backend, driverPid } = t;
    await toCashier(t);
    const { web } = programProcesses(driverPid);
    const starts = backend.requests(START).length;
    backend.addFault({ match: SALE, kind: "500" });
    await addToOrder(browser);
    await payInCash(browser);
    await waitForText(browser, "Kesalahan server, silakan coba beberapa saat lagi");
    await sleep(3_000); // the crash came about a second after the failure
    assert.equal(programProcesses(driverPid).web, web);
    assert.equal(backend.requests(START).length, starts, "the page was loaded again");
    assert.equal(await browser.$("[data-baris]").isExisting(), true, "the order was lost");
  }, { timeoutMs: 120_000 }),
];
