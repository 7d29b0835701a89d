// Hostile bridge calls against the real window, as a tester would make them from the page: random
// and malformed arguments (wrong types, deep nesting, long and odd texts, argument texts that are
// not JSON) to every command the window may call and to names it may not, in batches that run side
// by side. After each batch the host must still run and answer a plain call; every call must be
// answered (resolved or rejected) within its time limit. Fixed seed, bounded count and time.
//
// --memory 10,50 instead measures the host's peak memory for large bytes crossing the bridge, each
// measurement in a fresh program (growth of the process's peak resident memory over what it held
// just before, against the size): an `api` reply body of that many MiB that is not JSON, a file
// written with that many bytes as a list of numbers and as a Uint8Array, the report's road (the
// reply's bytes written to a file), and a file of that size read whole and from a handle.
// --forms api,write-list,write-bytes,report-list,report-bytes,read-file,read picks some.
//
// --mixed SECONDS instead runs the mixed `api` load of mixed.ts for that long, --runs N times.
//
// --at-once N instead makes N `api` calls at once, each answered with --mib M MiB (100) that are
// not JSON (--chunked: without their length), --runs times (at-once.ts); --bytes-lifetime-ms T
// has the host keep bytes that nobody fetches for T ms instead of 60 s.
//
// --cores LIST (a taskset list) holds the program's processes to those cores, with --beside N CPU
// loops on them (0), in the --at-once and --mixed runs: a busy machine for the program alone.
import { randomBytes } from "node:crypto";
import { mkdirSync, readdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { ROUTES } from "../../tests/backend/src/server.ts";
import { programPath } from "../../tests/e2e/lib/build.ts";
import { until } from "../../tests/e2e/lib/processes.ts";
import { root } from "../lib/window.ts";
import { atOnce } from "./at-once.ts";
import { mixed } from "./mixed.ts";
import { alive, canary, statusKib, withProgram, type Browser } from "./program.ts";
import { once } from "../../tests/e2e/lib/page-script.ts";

const argv = process.argv.slice(2);
function option(name: string, fallback: string): string {
  const i = argv.indexOf(name);
  return i >= 0 && argv[i + 1] !== undefined ? argv[i + 1]! : fallback;
}
const SEED = Number(option("--seed", "17"));
const COUNT = Number(option("--count", "3000"));
const SECONDS = Number(option("--seconds", "240"));
const MEMORY = option("--memory", "");
const MIXED = Number(option("--mixed", "0"));
const RUNS = Number(option("--runs", "1"));
const AT_ONCE = Number(option("--at-once", "0"));
const ONLY = option("--only", ""); // commands that begin with this text (and "api" when it does)
const FLAGS = new Set(["--chunked"]); // options without a value
const takesValue = (a: string | undefined) => !!a?.startsWith("--") && !FLAGS.has(a);
const program = argv.find((a, i) => !a.startsWith("--") && !takesValue(argv[i - 1])) ?? programPath(root);
const BATCH = 40;
const CALL_LIMIT_MS = 20_000;
const BIG_PATH = "/bench/arsip-besar";

// ---- the generator: a small seeded PRNG (mulberry32), so a run can be made again ----

function prng(seed: number): () => number {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// Everything the window may call, less what would end the program, open a modal dialog, install
// an update or hand something to another program; these stay out so that a run is about faults.
const LEFT_OUT = new Set([
  "plugin:process|exit", "plugin:process|restart", "plugin:window|close", "plugin:window|destroy",
  "plugin:dialog|message", "plugin:dialog|open", "plugin:dialog|save", "plugin:updater|download_and_install",
  "plugin:updater|install", "plugin:opener|open_url", "plugin:opener|open_path", "plugin:opener|reveal_item_in_dir",
  "plugin:app|app_hide", "plugin:window|hide",
]);

function admittedCommands(): string[] {
  const dir = join(root, "config", "permissions");
  const out = new Set<string>();
  for (const f of readdirSync(dir).filter((x) => x.endsWith(".json"))) {
    const manifest = JSON.parse(readFileSync(join(dir, f), "utf8")) as {
      name: string; permissions?: Record<string, { commands?: { allow?: string[] } }>;
    };
    const plugin = manifest.name.replace(/^core:/, "");
    if (!plugin || plugin === "core") continue;
    for (const p of Object.values(manifest.permissions ?? {})) {
      for (const c of p.commands?.allow ?? []) out.add(`plugin:${plugin}|${c}`);
    }
  }
  return [...out].filter((c) => !LEFT_OUT.has(c) && c.startsWith(ONLY)).sort();
}

const KEYS = ["alamat", "muatan", "kuki", "path", "key", "value", "rid", "options", "data", "event", "handler",
  "eventId", "url", "paths", "target", "baseDir", "dirPath", "directory", "contents", "label", "title", "body",
  "id", "recursive", "autoSave", "defaults", "with", "onEvent", "fd", "offset", "whence", "len", "fullscreen",
  "from", "to", "oldPath", "newPath", "ext", "__proto__", "constructor", ""];

const TEXTS = ["", "../../../../etc/passwd", "/etc/shadow", "/dev/ttyS0", "/dev/zero", "ttyUSB0", "/proc/self/mem",
  "json.json", "../json.json", "$APPLOCALDATA/../../..", "asset://localhost/etc/passwd", "app://localhost/", "\u0000",
  "a\u0000b", "\ud800", "\udfff\ud800", "%s%n%x", "\r\nHost: evil", "🧾 struk", "KataSandi", "_koak", "/modul/akun/masuk-akun",
  "//127.0.0.2/x", "@127.0.0.2/x", "/marvoki/utama/unduh-laporan", "https://127.0.0.2/", "file:///etc/passwd",
  "deep-link://new-url", "C:\\Windows\\System32", "\u202e", "\\\\server\\share"];

function randomValue(r: () => number, depth = 0): unknown {
  const pick = r();
  if (depth > 3 || pick < 0.45) {
    const n = Math.floor(r() * 14);
    switch (n) {
      case 0: return null;
      case 1: return r() < 0.5;
      case 2: return Math.floor(r() * 512) - 256;
      case 3: return [2 ** 31, -(2 ** 31) - 1, 2 ** 32, 2 ** 53 + 2, -(2 ** 63), 1e308, -0, 0.5, 4294967295][Math.floor(r() * 9)];
      case 4: return "x".repeat(Math.floor(r() * 4) === 0 ? 1_000_000 : Math.floor(r() * 300));
      case 5: return String.fromCharCode(...Array.from({ length: Math.floor(r() * 40) }, () => Math.floor(r() * 0xffff)));
      default: return TEXTS[Math.floor(r() * TEXTS.length)];
    }
  }
  if (pick < 0.55) {
    // Nesting around and far past the host's limit of 128 levels (deeper still as raw text).
    const levels = [127, 128, 129, 300, 2000][Math.floor(r() * 5)]!;
    let v: unknown = [];
    for (let i = 0; i < levels; i++) v = r() < 0.5 ? [v] : { a: v };
    return v;
  }
  if (pick < 0.6) return Array.from({ length: [255, 4096, 70_000][Math.floor(r() * 3)]! }, (_, i) => (i * 37) % 300);
  if (pick < 0.8) return Array.from({ length: Math.floor(r() * 5) }, () => randomValue(r, depth + 1));
  const o: Record<string, unknown> = {};
  for (let i = Math.floor(r() * 5); i > 0; i--) o[KEYS[Math.floor(r() * KEYS.length)]!] = randomValue(r, depth + 1);
  return o;
}

interface Call {
  cmd: string;
  args?: Record<string, unknown>; // sent through the page's own invoke
  text?: string; // or posted as the raw argument text
  bytes?: unknown; // with the raw text: what the relay is handed as the tokens of the call's bytes
}

// A top-level argument {__u8: n} becomes a Uint8Array of n bytes in the page (the batch travels
// as JSON text), and {__ab: n} in raw bytes an ArrayBuffer: so calls carry bytes beside the JSON.
const BYTE_SIZES = [0, 1, 300, 70_000];

function randomCall(r: () => number, commands: string[]): Call {
  const c = r();
  let cmd: string;
  if (c < 0.2 && "api".startsWith(ONLY)) cmd = "api";
  else if (c < 0.9 || ONLY) cmd = commands[Math.floor(r() * commands.length)]!;
  else cmd = ["API", "plugin:", "plugin:store", "plugin:|get", "plugin:store|get|x", "plugin:nope|x", "plugin:process|exit ",
              "\u0000", "x".repeat(5000), "plugin:portiva|kirim\n", ""][Math.floor(r() * 11)]!;
  const args: Record<string, unknown> = {};
  for (let i = Math.floor(r() * 5); i > 0; i--) args[KEYS[Math.floor(r() * KEYS.length)]!] = randomValue(r);
  if (r() < 0.1) args[r() < 0.5 ? "data" : KEYS[Math.floor(r() * KEYS.length)]!] = { __u8: BYTE_SIZES[Math.floor(r() * BYTE_SIZES.length)] };
  if (cmd === "api" && r() < 0.7) {
    // Mostly well-formed enough to reach the back end, with hostile paths, bodies and cookies.
    args.alamat = r() < 0.5 ? TEXTS[Math.floor(r() * TEXTS.length)] : "/" + String(randomValue(r)).slice(0, 200);
    args.kuki = r() < 0.7 ? "" : String(randomValue(r));
    if (r() < 0.6) args.muatan = randomValue(r);
  }
  if (r() < 0.12) {
    const texts = ["", "null", "[]", "\"x\"", "{", "{\"a\":}", "[".repeat(100_000), "{\"a\":".repeat(20_000),
                   "{\"rid\":1e999}", "{\"key\":\"\\ud800\"}", "\u0000", JSON.stringify(args).slice(0, -1)];
    const choices = [undefined, undefined, "x", 5, [1, 2], { data: 5 }, { data: { __ab: 3 } }, { data: { __ab: 0 }, path: { __ab: 2 } },
                     Object.fromEntries(Array.from({ length: 20 }, (_, i) => [`k${i}`, { __ab: 1 }])),
                     { data: "0123456789abcdef0123456789abcdef" }, { data: "../../__marvoki/bytes/x", path: "" }];
    const bytes = choices[Math.floor(r() * choices.length)];
    return { cmd, text: texts[Math.floor(r() * texts.length)], bytes };
  }
  return { cmd, args };
}

// ---- running calls in the page ----

interface BatchResult { resolved: number; rejected: number; unanswered: number[]; }

async function runBatch(browser: Browser, calls: Call[]): Promise<BatchResult> {
  return browser.executeAsync(
    (listText: string, limit: number, done: (r: BatchResult) => void) => {
      const list = JSON.parse(listText) as Call[];
      const m = (window as unknown as { __MARVOKI__: { invoke(c: string, a: object): Promise<unknown> } }).__MARVOKI__;
      const result: BatchResult = { resolved: 0, rejected: 0, unanswered: [] };
      let raw = 1_000_000_000 + Math.floor(Math.random() * 1_000_000);
      const made = (v: unknown, as: "__u8" | "__ab"): unknown => {
        if (!v || typeof v !== "object" || typeof (v as Record<string, unknown>)[as] !== "number") return v;
        const u = new Uint8Array((v as Record<string, number>)[as]!).map((_, i) => (i * 37) & 0xff);
        return as === "__u8" ? u : u.buffer;
      };
      const withBytes = (args: Record<string, unknown>, as: "__u8" | "__ab") =>
        Object.fromEntries(Object.entries(args).map(([k, v]) => [k, made(v, as)]));
      const rawCall = (cmd: string, text: string, bytes: unknown) =>
        new Promise<unknown>((resolve) => {
          const id = raw++;
          const listener = (e: MessageEvent) => {
            const d = e.data as { __marvokiJawab?: number; reply?: string };
            if (e.source !== window || !d || d.__marvokiJawab !== id) return;
            window.removeEventListener("message", listener);
            resolve(d.reply);
          };
          window.addEventListener("message", listener);
          const given = bytes && typeof bytes === "object" && !Array.isArray(bytes) ? withBytes(bytes as Record<string, unknown>, "__ab") : bytes;
          window.postMessage({ __marvokiPanggil: id, cmd, args: text, ...(bytes === undefined ? {} : { bytes: given }) }, "*");
        });
      const one = (c: Call, i: number) => {
        const answer = c.text !== undefined ? rawCall(c.cmd, c.text, c.bytes) : m.invoke(c.cmd, withBytes(c.args ?? {}, "__u8"));
        const timer = new Promise<"late">((r) => setTimeout(() => r("late"), limit));
        return Promise.race([answer.then(() => "ok" as const, () => "err" as const), timer]).then((how) => {
          if (how === "ok") result.resolved++;
          else if (how === "err") result.rejected++;
          else result.unanswered.push(i);
        });
      };
      Promise.all(list.map(one)).then(() => done(result));
    },
    JSON.stringify(calls), // as one text: WebDriver's own encoding is not made for deep nesting
    CALL_LIMIT_MS,
  );
}

function describe(c: Call): string {
  const text = c.text ?? JSON.stringify(c.args);
  return `${JSON.stringify(c.cmd).slice(0, 80)} ${text.length > 200 ? text.slice(0, 200) + `… (${text.length} chars)` : text}`;
}

async function fuzz(): Promise<number> {
  const r = prng(SEED);
  const commands = admittedCommands();
  if (!commands.length) throw new Error(`no admitted command begins with ${JSON.stringify(ONLY)}`);
  const calls: Call[] = Array.from({ length: COUNT }, () => randomCall(r, commands));
  const deadline = Date.now() + SECONDS * 1000;
  let sent = 0, resolved = 0, rejected = 0;
  const faults: string[] = [];
  await withProgram(program, async (browser, pid) => {
    while (sent < calls.length && Date.now() < deadline && !faults.length) {
      const batch = calls.slice(sent, sent + BATCH);
      const got = await runBatch(browser, batch).catch((e: unknown) => {
        faults.push(`batch from call ${sent}: the page stopped answering (${String(e).split("\n")[0]})`);
        return null;
      });
      if (got) {
        resolved += got.resolved;
        rejected += got.rejected;
        for (const i of got.unanswered) faults.push(`call ${sent + i} unanswered after ${CALL_LIMIT_MS} ms: ${describe(batch[i]!)}`);
      }
      if (!alive(pid)) faults.push(`the host ended during calls ${sent}-${sent + batch.length - 1}`);
      else if (!(await canary(browser).catch(() => false))) faults.push(`the host stopped answering after calls ${sent}-${sent + batch.length - 1}`);
      sent += batch.length;
    }
  });
  const why = sent < calls.length && !faults.length ? ` (time limit of ${SECONDS} s reached)` : "";
  console.log(`seed ${SEED}: ${sent} of ${COUNT} calls sent${why}; ${resolved} resolved, ${rejected} rejected; ` +
              `${faults.length} faults`);
  for (const f of faults.slice(0, 20)) console.log(`  ${f}`);
  return faults.length ? 1 : 0;
}

// What one memory measurement does in the page: the `api` call whose reply is the large body, a
// file written with the body's bytes as a list of numbers or as a Uint8Array, the report's whole
// road (the reply's bytes written as a list of numbers, or as they came, as the summary view
// does), or a file of the body's bytes read whole (`read_file`) or from a handle in one `read`.
const FORMS = ["api", "write-list", "write-bytes", "report-list", "report-bytes", "read-file", "read"] as const;
type Form = (typeof FORMS)[number];

const localData = (home: string) => join(home, ".local", "share", "com.dunaro.marvoki");

async function measureOne(form: Form, body: Buffer, browser: Browser, pid: number, home: string): Promise<{ ok: boolean; growth: number; seconds: number }> {
  await until(async () => (await browser.execute(() => document.readyState)) === "complete", 10_000);
  if (form === "read-file" || form === "read") {
    mkdirSync(localData(home), { recursive: true });
    writeFileSync(join(localData(home), "bench-read.bin"), body);
  }
  // The bytes to write are made in the page before the peak is reset: only the call is measured.
  if (form === "write-list" || form === "write-bytes") {
    await browser.execute((n: number) => {
      const u = new Uint8Array(n);
      let x = 42;
      for (let i = 0; i < n; i++) { x = (x * 1103515245 + 12345) >>> 0; u[i] = x >>> 24; }
      (window as unknown as { __bench: Uint8Array }).__bench = u;
    }, body.length);
  }
  writeFileSync(`/proc/${pid}/clear_refs`, "5"); // the peak starts again from here
  const before = statusKib(pid, "VmRSS");
  const started = Date.now();
  // Started in the page and then watched: a slow call must not run into WebDriver's time-outs.
  await browser.execute(once((how: string, path: string) => {
    type Bridge = { invoke(c: string, a: object): Promise<unknown> };
    type Result = { n: number; reason?: string };
    const w = window as unknown as { __MARVOKI__: Bridge; __bench?: Uint8Array; __benchResult?: Result };
    const m = w.__MARVOKI__;
    const done = (r: Result) => { w.__benchResult = r; };
    const write = (data: unknown) =>
      m.invoke("plugin:fs|write_file", { path: "bench.bin", data, options: { baseDir: "APPLOCALDATA" } });
    const fail = (e: unknown) => done({ n: -1, reason: String(e instanceof Error ? e.message : e).slice(0, 200) });
    const bench = w.__bench!;
    if (how === "write-list") { write(Array.from(bench)).then(() => done({ n: bench.length }), fail); return; }
    if (how === "write-bytes") { write(bench).then(() => done({ n: bench.length }), fail); return; }
    // Bytes as the page receives them: a Uint8Array (a list of numbers from an earlier program).
    const bytesOf = (v: unknown): Uint8Array | number[] | null => (v instanceof Uint8Array || Array.isArray(v) ? v : null);
    const read = (v: unknown) => {
      const bytes = bytesOf(v);
      done(bytes ? { n: bytes.length } : { n: -1, reason: "the file did not come as bytes: " + typeof v });
    };
    const options = { baseDir: "APPLOCALDATA" };
    if (how === "read-file") { m.invoke("plugin:fs|read_file", { path: "bench-read.bin", options }).then(read, fail); return; }
    if (how === "read") {
      m.invoke("plugin:fs|open", { path: "bench-read.bin", options: { ...options, read: true } })
        .then((rid) => m.invoke("plugin:fs|read", { rid, len: 64 * 1024 * 1024 })).then(read, fail);
      return;
    }
    m.invoke("api", { alamat: path, kuki: "" }).then((r) => {
      const bytes = bytesOf(typeof r === "object" && r ? (r as { body?: unknown }).body : undefined);
      if (!bytes) return done({ n: -1, reason: "the reply had no bytes: " + JSON.stringify(r).slice(0, 120) });
      if (how === "api") return done({ n: bytes.length });
      const data = how === "report-list" ? Array.from(bytes) : bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes);
      return write(data).then(() => done({ n: bytes.length }), fail);
    }, fail);
  }), form, BIG_PATH);
  let got: { n: number; reason?: string } | null = null;
  while (!got && Date.now() - started < 30 * 60_000) {
    await new Promise((r) => setTimeout(r, 500));
    got = await browser.execute(() => (window as unknown as { __benchResult?: { n: number; reason?: string } }).__benchResult ?? null);
  }
  if (!got) got = { n: -1, reason: "no answer within 30 minutes" };
  const seconds = (Date.now() - started) / 1000;
  const peak = statusKib(pid, "VmHWM");
  let ok = got.n === body.length;
  if (ok && (form.startsWith("write") || form.startsWith("report"))) {
    const file = readFileSync(join(home, ".local", "share", "com.dunaro.marvoki", "bench.bin"));
    ok = file.length === body.length && (!form.startsWith("report") || file.equals(body));
  }
  if (got.reason) console.log(`  ${form}: ${got.reason}`);
  return { ok, growth: (peak - before) / 1024, seconds };
}

async function memory(): Promise<number> {
  let failures = 0;
  const forms = (option("--forms", FORMS.join(",")).split(",") as Form[]).filter((f) => FORMS.includes(f));
  for (const mib of MEMORY.split(",").map(Number).filter((n) => n > 0)) {
    const body = randomBytes(mib * 1024 * 1024);
    body[0] = 0x50; // "P": not JSON from the first byte on, like a zip archive
    ROUTES[BIG_PATH] = { payload: "none", open: true, handle: () => ({ status: 200, raw: body, contentType: "application/zip" }) };
    for (const form of forms) {
      await withProgram(program, async (browser, pid, home) => {
        const { ok, growth, seconds } = await measureOne(form, body, browser, pid, home);
        if (!ok) failures++;
        console.log(`${form.padEnd(12)} ${String(mib).padStart(4)} MiB: ${ok ? "bytes arrived whole" : "FAILED"} in ${seconds.toFixed(1)} s; ` +
                    `host peak growth ${growth.toFixed(1).padStart(7)} MiB, ratio ${(growth / mib).toFixed(1).padStart(5)} x body`);
      }).catch((e: unknown) => {
        failures++;
        console.log(`${form.padEnd(12)} ${String(mib).padStart(4)} MiB: FAILED (${String(e).split("\n")[0]!.slice(0, 160)})`);
      });
    }
  }
  return failures ? 1 : 0;
}

const CORES = option("--cores", "");
const WHERE = CORES ? { cores: CORES, beside: Number(option("--beside", "0")) } : {};
const atOnceRuns = () => atOnce(program, {
  calls: AT_ONCE, mib: Number(option("--mib", "100")), runs: RUNS, lifetimeMs: Number(option("--bytes-lifetime-ms", "0")) || undefined,
  chunked: argv.includes("--chunked"), where: WHERE,
});

(MIXED > 0 ? mixed(program, MIXED, RUNS, WHERE) : AT_ONCE > 0 ? atOnceRuns() : MEMORY ? memory() : fuzz()).then((code) => process.exit(code), (e: unknown) => {
  console.error(e);
  process.exit(1);
});
