// tests/backend/serve-and-run: the newcomer's first run (scripts/run).
import { spawn } from "node:child_process";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { buildProgram, programPath } from "../../e2e/lib/build.ts";
import { ensurePki } from "./pki.ts";
import { TestBackend } from "./server.ts";
import { SEED } from "./store.ts";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "../../..");
const pkiDir = join(root, "build", "e2e-pki");
const program = programPath(root);

if (!process.env.DISPLAY && !process.env.WAYLAND_DISPLAY) {
  console.error("serve-and-run: no display (DISPLAY or WAYLAND_DISPLAY) to show the window on");
  process.exit(1);
}
const pki = ensurePki(pkiDir);
if (!buildProgram(root, pki.caFile)) {
  console.error("serve-and-run: the build failed");
  process.exit(1);
}

const backend = await TestBackend.start({ pkiDir });
console.log(`
Marvoki runs against the local test back end at ${backend.url}
  Login:           ${SEED.akun.nama} (or ${SEED.akun.surel}), password ${SEED.akun.sandi}
  Admin session:   user name ${SEED.admin.nama}, PIN ${SEED.admin.pin}
  Employees:       ${SEED.pegawai.map((p) => `${p.nama} PIN ${p.pin}`).join(", ")}
Close the window to stop.
`);
const child = spawn(program, process.argv.slice(2), { env: { ...process.env, ...backend.env() }, stdio: "inherit" });
const stop = async (code: number) => {
  await backend.stop();
  process.exit(code);
};
child.on("exit", (code) => void stop(code ?? 0));
child.on("error", (e) => {
  console.error(`serve-and-run: ${e.message}`);
  void stop(1);
});
for (const sig of ["SIGINT", "SIGTERM"] as const) process.on(sig, () => child.kill(sig));
