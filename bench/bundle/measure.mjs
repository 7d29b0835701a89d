// Sizes of the built page's script and style sheet, raw and Brotli-compressed (as the host
// embeds them: quality 11), with the ratio to the reference build's compressed sizes.
// usage: node measure.mjs <built folder>
import { readdirSync, readFileSync, statSync } from "node:fs";
import { extname, join, relative } from "node:path";
import { brotliCompressSync, constants } from "node:zlib";

const REFERENCE = { script: 93770, "style sheet": 8344 };
const KIND = { ".js": "script", ".css": "style sheet" };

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

const totals = { script: { raw: 0, br: 0, files: [] }, "style sheet": { raw: 0, br: 0, files: [] } };
for (const file of walk(dist).sort()) {
  const kind = KIND[extname(file)];
  if (!kind) continue;
  const raw = readFileSync(file);
  const br = brotliCompressSync(raw, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: raw.length },
  }).length;
  totals[kind].raw += raw.length;
  totals[kind].br += br;
  totals[kind].files.push(relative(dist, file));
}

const n = (x) => x.toLocaleString("en-US");
for (const [kind, t] of Object.entries(totals)) {
  if (t.files.length === 0) {
    console.error(`no ${kind} found in ${dist}`);
    process.exit(1);
  }
  const ratio = t.br / REFERENCE[kind];
  console.log(
    `${kind.padEnd(12)} ${t.files.join(", ")}: raw ${n(t.raw)} B, brotli ${n(t.br)} B, ` +
      `reference ${n(REFERENCE[kind])} B, ratio ${ratio.toFixed(3)} (${(ratio * 100).toFixed(1)} %)`,
  );
}
