// The world of a benchmark on the real window: a private X server, the local test back end, a
// fresh home, a WebKitWebDriver and a session on the program, all ended afterwards.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { ensurePki } from "../../tests/backend/src/pki.ts";
import { TestBackend } from "../../tests/backend/src/server.ts";
import { programPath } from "../../tests/e2e/lib/build.ts";
import { startXvfb } from "../../tests/e2e/lib/display.ts";
import type { SpecContext } from "../../tests/e2e/lib/kasus.ts";
import { freshHome, openBrowser, startDriver } from "../../tests/e2e/lib/session.ts";

export const root = resolve(import.meta.dirname, "../..");

export interface Bangku {
  /** As an end-to-end test has it; its driverPid leads the process group that the program runs in. */
  t: SpecContext;
  /** A folder of the benchmark's own, removed afterwards. */
  work: string;
}

export interface OpsiBangku {
  /** The program; default build/default/e2e/marvoki. */
  program?: string;
  /** Runs before the program starts: data for the back end. */
  siapkan?(backend: TestBackend): void;
  /** Further environment of the program, given the benchmark's folder and the program's home. */
  env?(work: string, home: string): Record<string, string>;
}

/** Runs `jalankan` against the program on a private display and ends everything afterwards. */
export async function diJendela(opsi: OpsiBangku, jalankan: (b: Bangku) => Promise<void>): Promise<void> {
  const pkiDir = join(root, "build", "e2e-pki");
  ensurePki(pkiDir);
  const work = mkdtempSync(join(tmpdir(), "mvbench-"));
  const x = await startXvfb();
  const backend = await TestBackend.start({ pkiDir });
  opsi.siapkan?.(backend);
  const world = freshHome(work, "bench", join(root, "tests", "e2e", "support"));
  const env: Record<string, string> = {
    PATH: process.env.PATH ?? "/usr/bin:/bin", LANG: process.env.LANG ?? "C.UTF-8", DISPLAY: x.display,
    NO_AT_BRIDGE: "1", GTK_A11Y: "none", GDK_BACKEND: "x11", ...backend.env(), ...world.env, ...opsi.env?.(work, world.home),
  };
  let driver: Awaited<ReturnType<typeof startDriver>> | null = null;
  let browser: WebdriverIO.Browser | null = null;
  try {
    driver = await startDriver(env, join(root, "tests", "e2e", "support"), join(work, "driver.log"));
    browser = await openBrowser(driver.port, opsi.program ?? programPath(root));
    const t: SpecContext = { browser, backend, printers: [], home: world.home, openedUrlsFile: world.openedUrlsFile,
                             driverPid: driver.driver.pid, log: () => {} };
    await jalankan({ t, work });
  } finally {
    if (browser) await browser.deleteSession().catch(() => undefined);
    if (driver) await driver.driver.stop();
    await backend.stop();
    await x.proc.stop();
    rmSync(work, { recursive: true, force: true });
  }
}

export function median(xs: number[]): number {
  const s = [...xs].sort((a, b) => a - b);
  const m = s.length >> 1;
  return s.length % 2 ? s[m]! : (s[m - 1]! + s[m]!) / 2;
}
