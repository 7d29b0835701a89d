// Builds what the packaging tests use: the production build (scripts/test built it already) and,
// beside it, the end-to-end program with its per-user installer and the development program.
import { spawnSync } from "node:child_process";
import { ensurePki } from "../backend/src/pki.ts";
import { buildProgram, SUITE_TARGETS } from "../e2e/lib/build.ts";
import { pkiDir, root } from "./lib.ts";

const cmake = (args: string[]) => spawnSync("cmake", args, { cwd: root, stdio: "inherit" }).status === 0;
const built = cmake(["--preset", "default"]) && cmake(["--build", "--preset", "default", "--target", "marvoki", "marvoki-installer"]) &&
  buildProgram(root, ensurePki(pkiDir).caFile, [...SUITE_TARGETS, "marvoki-dev"]);
process.exit(built ? 0 : 1);
