// tests/backend/serve-and-run: the newcomer's first run (scripts/run), and with --dev the
// development loop (scripts/dev): Vite's development server with hot reload on port 1420 and the
// development program, which loads the page from it.
import { spawn, type ChildProcess } from "node:child_process";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { buildProgram, e2eFolder, programPath } from "../../e2e/lib/build.ts";
import { ensurePki } from "./pki.ts";
import { TestBackend } from "./server.ts";
import { SEED } from "./store.ts";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "../../..");
const pkiDir = join(root, "build", "e2e-pki");
const dev = process.argv[2] === "--dev";
const programArgs = process.argv.slice(dev ? 3 : 2);
const program = dev ? join(e2eFolder(root), "marvoki-dev") : programPath(root);
const DEV_SERVER = "http://localhost:1420/";

if (!process.env.DISPLAY && !process.env.WAYLAND_DISPLAY) {
  console.error("serve-and-run: no display (DISPLAY or WAYLAND_DISPLAY) to show the window on");
  process.exit(1);
}
const pki = ensurePki(pkiDir);
if (!buildProgram(root, pki.caFile, [dev ? "marvoki-dev" : "marvoki_e2e"])) {
  console.error("serve-and-run: the build failed");
  process.exit(1);
}

/** Starts Vite in its own process group and waits until it answers on port 1420. */
async function startViteServer(): Promise<ChildProcess> {
  const vite = spawn("npx", ["vite", "--port", "1420", "--strictPort"], { cwd: join(root, "web"), stdio: "inherit", detached: true });
  let ended = false;
  vite.once("exit", () => { ended = true; });
  const deadline = Date.now() + 60_000;
  while (!ended && Date.now() < deadline) {
    try {
      if ((await fetch(DEV_SERVER)).ok) return vite;
    } catch {
      /* not listening yet */
    }
    await new Promise((r) => setTimeout(r, 200));
  }
  stopGroup(vite);
  throw new Error(ended ? "Vite ended before it answered (is port 1420 taken?)" : "Vite did not answer on port 1420");
}

function stopGroup(child: ChildProcess): void {
  if (child.pid === undefined || child.exitCode !== null) return;
  try {
    process.kill(-child.pid, "SIGTERM");
  } catch {
    /* already gone */
  }
}

const backend = await TestBackend.start({ pkiDir });
let vite: ChildProcess | null = null;
if (dev) {
  try {
    vite = await startViteServer();
  } catch (e) {
    console.error(`serve-and-run: ${(e as Error).message}`);
    await backend.stop();
    process.exit(1);
  }
}
console.log(`
Marvoki runs against the local test back end at ${backend.url}${dev ? `\n  Page:            ${DEV_SERVER} (Vite, hot reload)` : ""}
  Login:           ${SEED.akun.nama} (or ${SEED.akun.surel}), password ${SEED.akun.sandi}
  Admin session:   user name ${SEED.admin.nama}, PIN ${SEED.admin.pin}
  Employees:       ${SEED.pegawai.map((p) => `${p.nama} PIN ${p.pin}`).join(", ")}
Close the window to stop.
`);
const child = spawn(program, programArgs, { env: { ...process.env, ...backend.env() }, stdio: "inherit" });
const stop = async (code: number) => {
  if (vite) stopGroup(vite);
  await backend.stop();
  process.exit(code);
};
child.on("exit", (code) => void stop(code ?? 0));
child.on("error", (e) => {
  console.error(`serve-and-run: ${e.message}`);
  void stop(1);
});
for (const sig of ["SIGINT", "SIGTERM"] as const) process.on(sig, () => child.kill(sig));
