// One program under the driver, as the fuzz runs use it: its window opened on the start page, its
// process found, and a plain call that tells whether it still answers. The program may be held to
// some cores, beside CPU loops of its own on them: a busy machine for the program alone, while the
// back end and the benchmark keep the rest.
import { execFileSync, spawn, type ChildProcess } from "node:child_process";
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

export interface Where {
  /** Further environment of the program. */
  env?: Record<string, string>;
  /** The cores (a taskset list, "0,1") that the program's processes are held to. */
  cores?: string;
  /** CPU loops run beside the program on those cores while it runs. */
  beside?: number;
}

/** ", the program on cores 0,1 beside 4 CPU loops", or nothing. */
export function whereShown(where: Where): string {
  return where.cores ? `, the program on cores ${where.cores} beside ${where.beside ?? 0} CPU loops` : "";
}

/** Holds the program's processes (the host and its web processes) to `cores`. */
function pin(driverPid: number, cores: string): void {
  for (const pid of descendants(driverPid)) {
    if (pid === driverPid) continue;
    try {
      execFileSync("taskset", ["-a", "-p", "-c", cores, String(pid)], { stdio: "ignore" });
    } catch {
      /* gone meanwhile */
    }
  }
}

const running = new Set<ChildProcess>();
process.on("exit", () => { for (const loop of running) loop.kill(); });

function cpuLoops(cores: string, count: number): ChildProcess[] {
  return Array.from({ length: count }, () => {
    const loop = spawn("taskset", ["-c", cores, "sh", "-c", "while :; do :; done"], { stdio: "ignore" });
    running.add(loop);
    loop.on("exit", () => running.delete(loop));
    return loop;
  });
}

/** Runs `body` on a fresh program whose page has mounted. */
export async function withProgram(program: string, body: (browser: Browser, pid: number, home: string) => Promise<void>,
                                  where: Where = {}): Promise<void> {
  // A sanitizer build of the program takes its options from the run's own environment.
  const sanitizers = Object.fromEntries(["ASAN_OPTIONS", "UBSAN_OPTIONS"].flatMap((k) => (process.env[k] ? [[k, process.env[k]!]] : [])));
  const env = (_work: string, home: string) => ({
    MARVOKI_E2E_SYSFS_ROOT: join(home, "e2e-sys"), MARVOKI_E2E_DEV_ROOT: join(home, "e2e-dev"), ...sanitizers, ...where.env,
  });
  await diJendela({ program, env }, async ({ t }) => {
    const browser = t.browser;
    await browser.waitUntil(async () => await browser.execute(() => !!document.getElementById("apl")?.firstChild), { timeout: 30_000 });
    const pid = hostPid(t.driverPid, program);
    if (!pid) throw new Error("the program's process was not found under the driver");
    const loops = where.cores ? (pin(t.driverPid, where.cores), cpuLoops(where.cores, where.beside ?? 0)) : [];
    try {
      await body(browser, pid, t.home);
    } finally {
      for (const loop of loops) loop.kill();
    }
  });
}
