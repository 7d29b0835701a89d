// The trace of a spec (the program's MARVOKI_E2E_TRACE file): the program writes what reached
// the page and the host, and the steps write what they did, so that a step that came to nothing
// can be followed to where it went. Kept with the artifacts of a failing spec.
import { appendFileSync } from "node:fs";

let file: string | null = null;

/** Where the lines go from now on; null writes none. */
export function traceTo(path: string | null): void {
  file = path;
}

/** One line of the test's own, after the wall-clock time in milliseconds as the program writes it. */
export function trace(text: string): void {
  if (!file) return;
  try {
    appendFileSync(file, `${Date.now()} test ${text}\n`);
  } catch {
    // A trace that cannot be written never fails a step.
  }
}
