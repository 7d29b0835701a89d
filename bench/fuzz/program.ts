// One program under the driver, as the fuzz runs use it: its window opened on the start page, its
// process found, and a plain call that tells whether it still answers.
import { readFileSync, readlinkSync } from "node:fs";
import { join } from "node:path";
import { descendants } from "../../tests/e2e/lib/processes.ts";
import { diJendela } from "../lib/window.ts";

export type Browser = WebdriverIO.Browser;

/** The program that our driver started (never one of another run). */
function hostPid(driverPid: number, program: string): number | null {
  for (const pid of descendants(driverPid)) {
    try {
      if (readlinkSync(`/proc/${pid}/exe`) === program) return pid;
    } catch {
      /* not ours to read, or gone */
    }
  }
  return null;
}

export function statusKib(pid: number, field: string): number {
  const line = readFileSync(`/proc/${pid}/status`, "utf8").split("\n").find((l) => l.startsWith(field + ":"));
  return line ? Number(line.split(/\s+/)[1]) : NaN;
}

export function alive(pid: number): boolean {
  try {
    process.kill(pid, 0);
    return true;
  } catch {
    return false;
  }
}

/** Whether the host still answers a plain call within 5 s. */
export async function canary(browser: Browser): Promise<boolean> {
  const r = await browser.executeAsync((done: (ok: boolean) => void) => {
    const m = (window as unknown as { __MARVOKI__?: { invoke(c: string, a: object): Promise<unknown> } }).__MARVOKI__;
    if (!m) return done(false);
    const t = setTimeout(() => done(false), 5000);
    m.invoke("plugin:app|version", {}).then((v) => { clearTimeout(t); done(typeof v === "string"); }, () => done(false));
  });
  return r;
}

/** Runs `body` on a fresh program whose page has mounted. */
export async function withProgram(program: string, body: (browser: Browser, pid: number, home: string) => Promise<void>): Promise<void> {
  // A sanitizer build of the program takes its options from the run's own environment.
  const sanitizers = Object.fromEntries(["ASAN_OPTIONS", "UBSAN_OPTIONS"].flatMap((k) => (process.env[k] ? [[k, process.env[k]!]] : [])));
  const env = (_work: string, home: string) => ({
    MARVOKI_E2E_SYSFS_ROOT: join(home, "e2e-sys"), MARVOKI_E2E_DEV_ROOT: join(home, "e2e-dev"), ...sanitizers,
  });
  await diJendela({ program, env }, async ({ t }) => {
    const browser = t.browser;
    await browser.waitUntil(async () => await browser.execute(() => !!document.getElementById("apl")?.firstChild), { timeout: 30_000 });
    const pid = hostPid(t.driverPid, program);
    if (!pid) throw new Error("the program's process was not found under the driver");
    await body(browser, pid, t.home);
  });
}
