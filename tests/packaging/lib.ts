// Shared by the packaging tests: the build folders, commands, fresh homes and the programs a test
// started (found by their program file, ended by their ids).
import { spawn, spawnSync, type SpawnOptions } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { e2eFolder, installerOf } from "../e2e/lib/build.ts";
import { startXvfb } from "../e2e/lib/display.ts";
import { descendants, endProcesses, processesOf } from "../e2e/lib/processes.ts";
import { TestBackend } from "../backend/src/server.ts";

export const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
export const defaultBuild = join(root, "build", "default");
export const e2eBuild = e2eFolder(root);
export const pkiDir = join(root, "build", "e2e-pki");
export const VERSION = "0.4.3";
export const APP_ID = "com.dunaro.marvoki";

export interface Ran {
  status: number | null;
  stdout: string;
  stderr: string;
}

/** Runs a command to its end and gives its status and output. */
export function run(cmd: string, args: string[], opts: SpawnOptions & { input?: string } = {}): Ran {
  const r = spawnSync(cmd, args, { encoding: "utf8", timeout: 300_000, ...opts });
  return { status: r.status, stdout: String(r.stdout ?? ""), stderr: String(r.stderr ?? "") };
}

/** Runs a command that must succeed and gives its standard output. */
export function ok(cmd: string, args: string[], opts: SpawnOptions = {}): string {
  const r = run(cmd, args, opts);
  if (r.status !== 0) throw new Error(`${cmd} ${args.join(" ")} ended with ${r.status}:\n${r.stdout}${r.stderr}`);
  return r.stdout;
}

/** Starts a command without waiting for it; resolves with its exit code when it ends. */
export function launch(cmd: string, args: string[], opts: SpawnOptions = {}) {
  const child = spawn(cmd, args, { stdio: "ignore", ...opts });
  const ended = new Promise<number | null>((done) => {
    child.once("exit", (code) => done(code));
    child.once("error", () => done(null));
  });
  return { child, ended };
}

export function scratch(name: string): string {
  return mkdtempSync(join(tmpdir(), `mvpkg-${name}-`));
}

/** A fresh home with its XDG folders; programs in it get no D-Bus session. */
export function freshHome(parent: string, name: string): { home: string; env: Record<string, string> } {
  const home = join(parent, name);
  const run = join(home, "run");
  mkdirSync(run, { recursive: true, mode: 0o700 });
  return {
    home,
    env: {
      HOME: home,
      XDG_DATA_HOME: join(home, ".local", "share"),
      XDG_CONFIG_HOME: join(home, ".config"),
      XDG_CACHE_HOME: join(home, ".cache"),
      XDG_RUNTIME_DIR: run,
      DBUS_SESSION_BUS_ADDRESS: "disabled:",
      NO_AT_BRIDGE: "1",
      GDK_BACKEND: "x11",
    },
  };
}

/** A private display and the local test back end, for the tests that start the program. */
export async function startWorld(): Promise<{ display: string; backend: TestBackend; stop(): Promise<void> }> {
  const x = await startXvfb();
  const backend = await TestBackend.start({ pkiDir, installer: installerOf(e2eBuild) });
  return {
    display: x.display,
    backend,
    async stop() {
      await backend.stop();
      await x.proc.stop();
    },
  };
}

/** The environment of a program run by a test: the machine's PATH and language, the display, the
 *  back end's addresses and the fresh home. */
export function programEnv(display: string, backend: TestBackend, home: Record<string, string>,
                           more: Record<string, string> = {}): Record<string, string> {
  return { PATH: process.env.PATH ?? "/usr/bin:/bin", LANG: process.env.LANG ?? "C.UTF-8", DISPLAY: display,
           ...backend.env(), ...home, ...more };
}

/**
 * Ends every process that runs one of the given program files, with the web view's processes below
 * each: taken before the program ends, since they outlive it for a moment and write into its home.
 */
export async function endPrograms(...programs: string[]): Promise<void> {
  await endProcesses([...new Set(programs.flatMap((p) => processesOf(p)).flatMap((pid) => [...descendants(pid)]))]);
}

/** Width and height of a PNG file. */
export function pngSize(file: string): [number, number] {
  const b = readFileSync(file);
  if (b.toString("latin1", 1, 4) !== "PNG") throw new Error(`${file} is not a PNG`);
  return [b.readUInt32BE(16), b.readUInt32BE(20)];
}

export function remove(dir: string): void {
  rmSync(dir, { recursive: true, force: true });
}
