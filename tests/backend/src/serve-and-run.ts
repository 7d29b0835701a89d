// tests/backend/serve-and-run: the newcomer's first run (scripts/run).
import { spawn, spawnSync } from "node:child_process";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { ensurePki } from "./pki.ts";
import { TestBackend } from "./server.ts";
import { SEED } from "./store.ts";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "../../..");
const pkiDir = join(root, "build", "e2e-pki");
const program = join(root, "build", "e2e", "marvoki");

if (!process.env.DISPLAY && !process.env.WAYLAND_DISPLAY) {
  console.error("serve-and-run: no display (DISPLAY or WAYLAND_DISPLAY) to show the window on");
  process.exit(1);
}
const pki = ensurePki(pkiDir);
const cmake = (args: string[]) => spawnSync("cmake", args, { cwd: root, stdio: "inherit" }).status === 0;
if (!cmake(["--preset", "e2e", `-DMARVOKI_EXTRA_CA_FILE=${pki.caFile}`]) || !cmake(["--build", "--preset", "e2e", "--target", "marvoki"])) {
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
