// Configures the end-to-end preset with the test CA compiled in and builds the program.
import { spawnSync } from "node:child_process";

export function buildProgram(root: string, caFile: string): boolean {
  const run = (args: string[]) => spawnSync("cmake", args, { cwd: root, stdio: "inherit" }).status === 0;
  return run(["--preset", "e2e", `-DMARVOKI_EXTRA_CA_FILE=${caFile}`]) && run(["--build", "--preset", "e2e", "--target", "marvoki"]);
}
