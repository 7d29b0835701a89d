// Builds what the packaging tests use: the production build (scripts/test built it already) and,
// in the end-to-end build, the per-user installer and the development program.
import { spawnSync } from "node:child_process";
import { ensurePki } from "../backend/src/pki.ts";
import { buildProgram } from "../e2e/lib/build.ts";
import { pkiDir, root } from "./lib.ts";

const cmake = (args: string[]) => spawnSync("cmake", args, { cwd: root, stdio: "inherit" }).status === 0;
const built = cmake(["--preset", "default"]) && cmake(["--build", "--preset", "default", "--target", "marvoki", "marvoki-installer"]) &&
  buildProgram(root, ensurePki(pkiDir).caFile, ["marvoki-dev"]);
process.exit(built ? 0 : 1);
