// The icon files of the repository are what their names say.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { after, test } from "node:test";
import { ok, remove, root, scratch } from "./lib.ts";

const work = scratch("icons");
after(() => remove(work));

test("icon.icns is an icon family of the PNG icons, as icons/make-icns.mjs writes it from them", () => {
  const icns = readFileSync(join(root, "icons", "icon.icns"));
  assert.equal(icns.toString("latin1", 0, 4), "icns");
  assert.equal(icns.readUInt32BE(4), icns.length);
  const elements: string[] = [];
  for (let at = 8; at < icns.length;) {
    const type = icns.toString("latin1", at, at + 4);
    const length = icns.readUInt32BE(at + 4);
    assert.ok(length > 8 && at + length <= icns.length, `${type}: length ${length}`);
    const png = icns.subarray(at + 8, at + length);
    assert.equal(png.toString("latin1", 1, 4), "PNG", type);
    elements.push(`${type} ${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`);
    at += length;
  }
  assert.deepEqual(elements, ["icp5 32x32", "ic11 32x32", "ic07 128x128", "ic08 256x256", "ic13 256x256"]);

  const made = join(work, "icon.icns");
  ok("node", [join(root, "icons", "make-icns.mjs"), made]);
  assert.ok(readFileSync(made).equals(icns), "icon.icns is older than the PNG icons: run node icons/make-icns.mjs");
});
