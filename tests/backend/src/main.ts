// Runs the test back end on its own:
//   tsx backend/src/main.ts --pki <folder> [--port N] [--control-port N]
// Prints one JSON line {env, control, login} and serves until it is stopped (SIGTERM, SIGINT).
import { parseArgs } from "node:util";
import { startControl } from "./control.ts";
import { TestBackend } from "./server.ts";
import { SEED } from "./store.ts";

const { values } = parseArgs({
  options: { pki: { type: "string" }, port: { type: "string" }, "control-port": { type: "string" } },
});
if (!values.pki) {
  console.error("usage: main.ts --pki <folder> [--port N] [--control-port N]");
  process.exit(2);
}
const backend = await TestBackend.start({ pkiDir: values.pki, port: Number(values.port ?? 0) });
const control = await startControl(backend, Number(values["control-port"] ?? 0));
console.log(JSON.stringify({
  env: backend.env(),
  control: control.url,
  login: { ...SEED.akun, admin: SEED.admin, pegawai: SEED.pegawai },
}));
const stop = async () => {
  control.server.close();
  await backend.stop();
  process.exit(0);
};
process.on("SIGTERM", stop);
process.on("SIGINT", stop);
