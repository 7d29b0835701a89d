// The end-to-end runner (tests/e2e/run): builds the program for the test back end, starts a
// private X server, the back end and the printers, then runs each spec in its own world, one
// after another. Prints "N passed, N failed" last.
//   tests/e2e/run [--no-build] [filter ...]    (a filter picks specs whose file or name holds it)
import { mkdirSync, mkdtempSync, readdirSync, rmSync, writeFileSync, existsSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { TestBackend } from "../backend/src/server.ts";
import { buildProgram, installerOf, programPath } from "./lib/build.ts";
import { startXvfb } from "./lib/display.ts";
import { captureConsole, pageConsole } from "./lib/helpers.ts";
import { Printer } from "./lib/printers.ts";
import { freshHome, openBrowser, startDriver } from "./lib/session.ts";
import { traceTo } from "./lib/trace.ts";
import type { Spec } from "./lib/kasus.ts";
import { ensurePki } from "../backend/src/pki.ts";

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, "../..");
const support = join(here, "support");
const program = process.env.MARVOKI_E2E_PROGRAM || programPath(root);
const results = join(root, "build", "e2e-results");
const args = process.argv.slice(2);
const noBuild = args.includes("--no-build") || process.env.MARVOKI_E2E_NO_BUILD === "1";
const filters = args.filter((a) => !a.startsWith("--"));

function summary(passed: number, failed: number): never {
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

async function loadSpecs(): Promise<{ file: string; spec: Spec }[]> {
  const dir = join(here, "specs");
  const files = readdirSync(dir).filter((f) => f.endsWith(".spec.ts")).sort();
  const out: { file: string; spec: Spec }[] = [];
  for (const f of files) {
    let mod: { default?: Spec[] };
    try {
      mod = (await import(pathToFileURL(join(dir, f)).href)) as { default?: Spec[] };
    } catch (e) {
      // A spec file that does not load counts as one failed spec; the others still run.
      mod = { default: [{ name: "loads", run: async () => { throw e; } }] };
    }
    for (const spec of mod.default ?? []) {
      if (!filters.length || filters.some((x) => f.includes(x) || spec.name.includes(x))) out.push({ file: f, spec });
    }
  }
  return out;
}

/** Writes an artifact; a folder removed meanwhile (a run side by side) is made again, and a
 *  failure to write never ends the run. */
function keep(dir: string, name: string, data: string | Buffer): void {
  try {
    mkdirSync(dir, { recursive: true });
    writeFileSync(join(dir, name), data);
  } catch (e) {
    console.error(`e2e: could not keep ${name}: ${String(e)}`);
  }
}

function withTimeout<T>(p: Promise<T>, ms: number, what: string): Promise<T> {
  let timer: NodeJS.Timeout;
  return Promise.race([
    p.finally(() => clearTimeout(timer)),
    new Promise<T>((_, reject) => { timer = setTimeout(() => reject(new Error(`${what} took longer than ${ms} ms`)), ms); }),
  ]);
}

async function main(): Promise<void> {
  const pki = ensurePki(join(root, "build", "e2e-pki"));
  if (!noBuild && !buildProgram(root, pki.caFile)) {
    console.error("e2e: the build failed");
    summary(0, 1);
  }
  if (!existsSync(program)) {
    console.error(`e2e: ${program} is missing`);
    summary(0, 1);
  }
  const specs = await loadSpecs();
  mkdirSync(results, { recursive: true });
  const work = mkdtempSync(join(tmpdir(), "mve2e-"));

  const x = await startXvfb();
  const backend = await TestBackend.start({ pkiDir: join(root, "build", "e2e-pki"), workDir: join(work, "backend"),
                                           installer: installerOf(dirname(program)) });
  const printers = [await Printer.open(work, 0), await Printer.open(work, 1)];
  let passed = 0;
  let failed = 0;
  try {
    for (const { file, spec } of specs) {
      const label = `${file.replace(/\.spec\.ts$/, "")}: ${spec.name}`;
      const artifacts = join(results, label.replace(/[^a-z0-9]+/gi, "-"));
      rmSync(artifacts, { recursive: true, force: true });
      mkdirSync(artifacts, { recursive: true });
      const lines: string[] = [];
      const started = Date.now();
      backend.reset();
      for (const p of printers) p.clear();
      const world = freshHome(work, spec.name, support);
      const env: Record<string, string> = {
        PATH: process.env.PATH ?? "/usr/bin:/bin",
        LANG: process.env.LANG ?? "C.UTF-8",
        TZ: process.env.TZ ?? "",
        DISPLAY: x.display,
        NO_AT_BRIDGE: "1",
        GTK_A11Y: "none",
        GDK_BACKEND: "x11",
        ...backend.env(),
        MARVOKI_TEST_PRINTERS: printers.map((p) => p.device).join(":"),
        // A machine with no serial ports unless a spec's prepare step adds some.
        MARVOKI_E2E_SYSFS_ROOT: join(world.home, "e2e-sys"),
        MARVOKI_E2E_DEV_ROOT: join(world.home, "e2e-dev"),
        ...world.env,
        ...(spec.keyring === false ? { MARVOKI_E2E_NO_KEYRING: "1" } : {}),
        ...spec.env?.(world.home),
        MARVOKI_E2E_TRACE: join(artifacts, "trace.txt"),
      };
      traceTo(env.MARVOKI_E2E_TRACE);
      if (!env.TZ) delete env.TZ;
      let driver: Awaited<ReturnType<typeof startDriver>> | null = null;
      let browser: WebdriverIO.Browser | null = null;
      let error: unknown = null;
      try {
        const phase = (what: string) => lines.push(`${((Date.now() - started) / 1000).toFixed(1)} s: ${what}`);
        await spec.prepare?.({ home: world.home, printers });
        driver = await startDriver(env, support, join(artifacts, "driver.log"));
        phase(`driver on port ${driver.port}`);
        browser = await withTimeout(openBrowser(driver.port, program), 60_000, "opening the WebDriver session");
        phase("session open");
        await captureConsole(browser).catch(() => undefined);
        await withTimeout(spec.run({ browser, backend, printers, home: world.home, openedUrlsFile: world.openedUrlsFile,
                                     driverPid: driver.driver.pid, log: (l) => lines.push(l) }), spec.timeoutMs ?? 90_000, "the spec");
      } catch (e) {
        error = e;
        if (browser) {
          const shot = await withTimeout(browser.takeScreenshot(), 10_000, "screenshot").catch(() => null);
          if (shot) keep(artifacts, "screenshot.png", Buffer.from(shot, "base64"));
          const cons = await withTimeout(pageConsole(browser), 5_000, "console").catch(() => [] as string[]);
          const path = await withTimeout(browser.execute(() => location.href), 5_000, "location").catch(() => "?");
          keep(artifacts, "console.txt", [`location: ${path}`, ...cons].join("\n") + "\n");
        }
      } finally {
        if (browser) await withTimeout(browser.deleteSession(), 15_000, "deleting the session").catch(() => undefined);
        if (driver) await driver.driver.stop();
      }
      traceTo(null);
      const secs = ((Date.now() - started) / 1000).toFixed(1);
      if (error) {
        failed++;
        const text = error instanceof Error ? (error.stack ?? error.message) : String(error);
        keep(artifacts, "error.txt", `${text}\n${lines.join("\n")}\n`);
        const answered = backend.requests().map((r) => ({ method: r.method, url: r.url, status: r.status ?? "dropped",
                                                         cookie: r.headers.cookie, body: r.json ?? r.body.slice(0, 200) }));
        keep(artifacts, "requests.json", JSON.stringify(answered, null, 1));
        console.log(`FAIL ${label} (${secs} s)\n  ${text.split("\n").slice(0, 6).join("\n  ")}\n  artifacts: ${artifacts}`);
      } else {
        passed++;
        console.log(`ok   ${label} (${secs} s)`);
        if (process.env.MARVOKI_E2E_VERBOSE) console.log(`  ${lines.join("\n  ")}`);
        // MARVOKI_E2E_KEEP keeps a passing spec's trace too, to compare it with a failing one's.
        if (!process.env.MARVOKI_E2E_KEEP) rmSync(artifacts, { recursive: true, force: true });
        rmSync(world.home, { recursive: true, force: true });
      }
    }
  } finally {
    for (const p of printers) await p.close();
    await backend.stop();
    await x.proc.stop();
    rmSync(join(work, "backend"), { recursive: true, force: true });
    if (!failed) rmSync(work, { recursive: true, force: true });
  }
  if (!specs.length) console.log("e2e: no specs matched");
  summary(passed, failed);
}

// A spec that timed out may still fail later in the background; that must not end the run.
process.on("unhandledRejection", (e) => console.error(`e2e: late failure of an earlier spec: ${String(e)}`));

main().catch((e) => {
  console.error(e);
  summary(0, 1);
});
