// The end-to-end program: built in the default tree beside the production program, sharing every
// object that does not depend on which program it is in, with the test CA compiled in.
import { spawnSync } from "node:child_process";
import { join } from "node:path";

/** Where the build puts the end-to-end program. */
export function programPath(root: string): string {
  return join(root, "build", "default", "e2e", "marvoki");
}

export function buildProgram(root: string, caFile: string): boolean {
  const run = (args: string[]) => spawnSync("cmake", args, { cwd: root, stdio: "inherit" }).status === 0;
  return run(["--preset", "e2e", `-DMARVOKI_EXTRA_CA_FILE=${caFile}`]) && run(["--build", "--preset", "e2e"]);
}
