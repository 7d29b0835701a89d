#!/usr/bin/env node
// Writes icon.icns (the macOS icon family) from the PNG icons beside it: each PNG is stored as
// it is, under the element types of its size ("icp5" and "ic11" hold 32 pixels, "ic07" 128,
// "ic08" and "ic13" 256).   usage: node icons/make-icns.mjs [output]
import { readFileSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const elements = [
  ["icp5", "32x32.png", 32],
  ["ic11", "32x32.png", 32],
  ["ic07", "128x128.png", 128],
  ["ic08", "128x128@2x.png", 256],
  ["ic13", "128x128@2x.png", 256],
];

/** A 4-character type and a big-endian length that counts these 8 bytes too. */
function header(type, length) {
  const h = Buffer.alloc(8);
  h.write(type, 0, "latin1");
  h.writeUInt32BE(length, 4);
  return h;
}

const parts = elements.map(([type, file, px]) => {
  const png = readFileSync(join(here, file));
  if (png.toString("latin1", 1, 4) !== "PNG" || png.readUInt32BE(16) !== px || png.readUInt32BE(20) !== px) {
    throw new Error(`${file} is not a ${px} x ${px} PNG`);
  }
  return Buffer.concat([header(type, png.length + 8), png]);
});
const body = Buffer.concat(parts);
writeFileSync(process.argv[2] ?? join(here, "icon.icns"), Buffer.concat([header("icns", body.length + 8), body]));
