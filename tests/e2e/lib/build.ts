// Configures the end-to-end preset with the test CA compiled in and builds the program and its
// per-user installer (the release that the test back end signs).
import { spawnSync } from "node:child_process";
import { readdirSync } from "node:fs";
import { join } from "node:path";

export function buildProgram(root: string, caFile: string, moreTargets: string[] = []): boolean {
  const run = (args: string[]) => spawnSync("cmake", args, { cwd: root, stdio: "inherit" }).status === 0;
  return run(["--preset", "e2e", `-DMARVOKI_EXTRA_CA_FILE=${caFile}`]) &&
    run(["--build", "--preset", "e2e", "--target", "marvoki", "marvoki-installer", ...moreTargets]);
}

/** The per-user installer of a build folder (packages/marvoki-<version>-linux-<arch>.run), if built. */
export function installerOf(buildDir: string): string | undefined {
  const dir = join(buildDir, "packages");
  let names: string[] = [];
  try {
    names = readdirSync(dir);
  } catch {
    return undefined;
  }
  const found = names.filter((n) => /^marvoki-.+-linux-.+\.run$/.test(n)).sort().at(-1);
  return found && join(dir, found);
}
