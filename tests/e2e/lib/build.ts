// The programs for the local test back end: built in the default tree, in its e2e folder beside
// the production program, sharing every object that does not depend on which program it is in,
// with the test CA compiled in. One build function for the suite, scripts/run, scripts/dev and
// the packaging tests.
import { spawnSync } from "node:child_process";
import { readdirSync } from "node:fs";
import { join } from "node:path";

/** The build folder of the programs for the local test back end (marvoki, marvoki-dev, packages/). */
export function e2eFolder(root: string): string {
  return join(root, "build", "default", "e2e");
}

/** The end-to-end program. */
export function programPath(root: string): string {
  return join(e2eFolder(root), "marvoki");
}

/** What the end-to-end suite runs: the program and its per-user installer (the release that the
 *  test back end signs). The development program is target marvoki-dev. */
export const SUITE_TARGETS = ["marvoki_e2e", "marvoki_e2e_installer"];

/** Configures the tree with the test CA and builds the targets; false when either step failed. */
export function buildProgram(root: string, caFile: string, targets: string[] = SUITE_TARGETS): boolean {
  const run = (args: string[]) => spawnSync("cmake", args, { cwd: root, stdio: "inherit" }).status === 0;
  return run(["--preset", "e2e", `-DMARVOKI_EXTRA_CA_FILE=${caFile}`]) &&
    run(["--build", "--preset", "e2e", "--target", ...targets]);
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
