// Sizes of the built page's scripts and style sheet, raw and Brotli-compressed (as the host
// embeds them: quality 11): the script the start page loads (the entry of index.html and the
// chunks it imports statically), all scripts together (the chunks loaded on demand too), and
// the style sheet, each with its target and the ratio to it. Exits 1 when a figure is over its target.
// usage: node measure.mjs <built folder>
import { existsSync, readdirSync, readFileSync, statSync } from "node:fs";
import { dirname, extname, join, relative, resolve } from "node:path";
import { brotliCompressSync, constants } from "node:zlib";

// The original single bundle's sizes: the start page's script may take 60 % of its script.
const TARGET = { start: 56262, scripts: 93770, "style sheet": 8344 };

const dist = process.argv[2];
if (!dist) {
  console.error("usage: measure.mjs <built folder>");
  process.exit(2);
}

const walk = (dir) =>
  readdirSync(dir).flatMap((n) => {
    const f = join(dir, n);
    return statSync(f).isDirectory() ? walk(f) : [f];
  });

const brotli = (raw) =>
  brotliCompressSync(raw, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: raw.length },
  }).length;

function sizes(files) {
  let raw = 0;
  let br = 0;
  for (const f of files) {
    const bytes = readFileSync(f);
    raw += bytes.length;
    br += brotli(bytes);
  }
  return { raw, br, files };
}

/** The entry script of index.html and every chunk reached from it by static imports. */
function startScripts() {
  const html = readFileSync(join(dist, "index.html"), "utf8");
  const entries = [...html.matchAll(/<script[^>]*type="module"[^>]*src="([^"]+)"/g)].map((m) => m[1]);
  if (entries.length === 0) throw new Error("index.html loads no module script");
  const seen = new Set();
  const queue = entries.map((src) => join(dist, src.replace(/^\//, "")));
  while (queue.length) {
    const file = queue.pop();
    if (seen.has(file)) continue;
    if (!existsSync(file)) throw new Error(`missing script ${relative(dist, file)}`);
    seen.add(file);
    const code = readFileSync(file, "utf8");
    // Static imports and re-exports only: `import(…)` is loaded on demand.
    for (const m of code.matchAll(/(?:^|[;}\s])(?:import|export)\s*(?:[^"'()]*?from\s*)?["'](\.{1,2}\/[^"']+)["']/g)) {
      queue.push(resolve(dirname(file), m[1]));
    }
  }
  return [...seen].sort();
}

const all = walk(dist).sort();
const rows = [
  ["start page", "start", sizes(startScripts())],
  ["all scripts", "scripts", sizes(all.filter((f) => extname(f) === ".js"))],
  ["style sheet", "style sheet", sizes(all.filter((f) => extname(f) === ".css"))],
];

const n = (x) => x.toLocaleString("en-US");
let over = false;
for (const [label, key, t] of rows) {
  if (t.files.length === 0) {
    console.error(`no ${label} found in ${dist}`);
    process.exit(1);
  }
  const ratio = t.br / TARGET[key];
  over ||= ratio > 1;
  const names = t.files.length > 4 ? `${t.files.length} files` : t.files.map((f) => relative(dist, f)).join(", ");
  console.log(
    `${label.padEnd(12)} ${names}: raw ${n(t.raw)} B, brotli ${n(t.br)} B, ` +
      `target ${n(TARGET[key])} B, ratio ${ratio.toFixed(3)} (${(ratio * 100).toFixed(1)} %)${ratio > 1 ? " OVER" : ""}`,
  );
}
process.exitCode = over ? 1 : 0;
