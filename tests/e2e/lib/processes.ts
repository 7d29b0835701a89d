// Child processes of the runner: each started in its own process group and ended by its id.
import { spawn, type ChildProcess, type SpawnOptions } from "node:child_process";
import { readdirSync, readFileSync, readlinkSync } from "node:fs";
import { createServer } from "node:net";

export interface Started {
  child: ChildProcess;
  pid: number;
  stop(): Promise<void>;
}

/** Starts `cmd` in a new process group; `stop` ends that group (TERM, then KILL after 3 s). */
export function start(cmd: string, args: string[], opts: SpawnOptions = {}): Started {
  const child = spawn(cmd, args, { ...opts, detached: true });
  if (child.pid === undefined) throw new Error(`could not start ${cmd}`);
  const pid = child.pid;
  let exited = false;
  child.once("exit", () => { exited = true; });
  child.once("error", () => { exited = true; });
  return {
    child,
    pid,
    async stop() {
      if (exited) return signalGroup(pid, "SIGKILL"); // what the group leader left behind
      signalGroup(pid, "SIGTERM");
      const gone = new Promise<void>((resolve) => child.once("exit", () => resolve()));
      const timer = new Promise<"late">((resolve) => setTimeout(() => resolve("late"), 3000));
      if ((await Promise.race([gone, timer])) === "late") signalGroup(pid, "SIGKILL");
      signalGroup(pid, "SIGKILL");
    },
  };
}

function signalGroup(pid: number, sig: NodeJS.Signals): void {
  try {
    process.kill(-pid, sig);
  } catch {
    /* already gone */
  }
}

/** A loopback port that was free a moment ago (the caller checks who answers on it later). */
export function freePort(): Promise<number> {
  return new Promise((resolve, reject) => {
    const s = createServer();
    s.once("error", reject);
    s.listen(0, "127.0.0.1", () => {
      const port = (s.address() as { port: number }).port;
      s.close(() => resolve(port));
    });
  });
}

/** The process `root` and all below it. */
export function descendants(root: number): Set<number> {
  const parent = new Map<number, number>();
  for (const d of readdirSync("/proc")) {
    if (!/^\d+$/.test(d)) continue;
    try {
      const stat = readFileSync(`/proc/${d}/stat`, "utf8");
      const ppid = Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
      parent.set(Number(d), ppid);
    } catch {
      /* ended meanwhile */
    }
  }
  const out = new Set<number>([root]);
  let grew = true;
  while (grew) {
    grew = false;
    for (const [p, pp] of parent) if (!out.has(p) && out.has(pp)) { out.add(p); grew = true; }
  }
  return out;
}

/** The name the kernel gives process `pid` (its comm), or "" once it has ended. */
function processName(pid: number): string {
  try {
    return readFileSync(`/proc/${pid}/comm`, "utf8").trim();
  } catch {
    return "";
  }
}

/** The program that a WebDriver driver `driverPid` started, and that program's web process. */
export function programProcesses(driverPid: number): { host?: number; web?: number; names: string } {
  const pids = [...descendants(driverPid)];
  return {
    host: pids.find((p) => processName(p) === "marvoki"),
    web: pids.find((p) => processName(p).startsWith("WebKitWebProces")),
    names: pids.map((p) => `${p}:${processName(p)}`).join(" "),
  };
}

/** Whether the TCP listener on 127.0.0.1:`port` belongs to `root` or one of its descendants. */
export function listenerIsOurs(port: number, root: number): boolean {
  const hex = port.toString(16).toUpperCase().padStart(4, "0");
  const inodes = new Set<string>();
  for (const table of ["/proc/net/tcp", "/proc/net/tcp6"]) {
    let text = "";
    try {
      text = readFileSync(table, "utf8");
    } catch {
      continue;
    }
    for (const line of text.split("\n").slice(1)) {
      const f = line.trim().split(/\s+/);
      if (f.length > 9 && f[1].endsWith(`:${hex}`) && f[3] === "0A") inodes.add(f[9]);
    }
  }
  if (!inodes.size) return false;
  for (const pid of descendants(root)) {
    let fds: string[] = [];
    try {
      fds = readdirSync(`/proc/${pid}/fd`);
    } catch {
      continue;
    }
    for (const fd of fds) {
      try {
        const m = /^socket:\[(\d+)\]$/.exec(readlinkSync(`/proc/${pid}/fd/${fd}`));
        if (m && inodes.has(m[1])) return true;
      } catch {
        /* closed meanwhile */
      }
    }
  }
  return false;
}

/** The processes that run the program file `exe` (or ran it before it was replaced). */
export function processesOf(exe: string): number[] {
  const out: number[] = [];
  for (const d of readdirSync("/proc")) {
    if (!/^\d+$/.test(d)) continue;
    try {
      const target = readlinkSync(`/proc/${d}/exe`);
      if (target === exe || target === `${exe} (deleted)`) out.push(Number(d));
    } catch {
      /* ended meanwhile, or not ours to read */
    }
  }
  return out;
}

/** Ends each process by its id (TERM, then KILL after 3 s) and waits until it is gone. */
export async function endProcesses(pids: number[]): Promise<void> {
  const alive = (pid: number) => { try { process.kill(pid, 0); return true; } catch { return false; } };
  for (const pid of pids) { try { process.kill(pid, "SIGTERM"); } catch { /* gone */ } }
  if (!(await until(() => pids.every((p) => !alive(p)), 3000))) {
    for (const pid of pids) { try { process.kill(pid, "SIGKILL"); } catch { /* gone */ } }
    await until(() => pids.every((p) => !alive(p)), 3000);
  }
}

export const sleep = (ms: number) => new Promise<void>((r) => setTimeout(r, ms));

/** Polls `probe` until it gives true or `ms` have passed. */
export async function until(probe: () => boolean | Promise<boolean>, ms: number, step = 100): Promise<boolean> {
  const deadline = Date.now() + ms;
  for (;;) {
    try {
      if (await probe()) return true;
    } catch {
      /* not yet */
    }
    if (Date.now() > deadline) return false;
    await sleep(step);
  }
}
