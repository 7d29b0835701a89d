// The maintainer setting: the packages' contact and the name in their change log and copyright
// file all come from MARVOKI_MAINTAINER.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { after, test } from "node:test";
import { gunzipSync } from "node:zlib";
import { ok, remove, root, scratch } from "./lib.ts";

const work = scratch("maintainer");
after(() => remove(work));

test("MARVOKI_MAINTAINER is the packages' contact and the maintainer of the change log and the copyright file", { timeout: 300_000 }, () => {
  const maintainer = "Tim Rilis Uji <rilis@contoh.test>";
  const tree = join(work, "build");
  ok("cmake", ["-S", root, "-B", tree, "-G", "Ninja", `-DMARVOKI_MAINTAINER=${maintainer}`]);
  ok("cmake", ["--build", tree, "--target", "marvoki_packed_docs"]);
  const changelog = gunzipSync(readFileSync(join(tree, "packaging", "changelog.gz"))).toString("utf8");
  assert.match(changelog, /^ -- Tim Rilis Uji <rilis@contoh\.test> {2}\w{3}, \d{2} \w{3} \d{4} /m);
  assert.doesNotMatch(changelog, /dunaro\.id/);
  const copyright = readFileSync(join(tree, "packaging", "copyright"), "utf8");
  assert.match(copyright, /^Upstream-Contact: Tim Rilis Uji <rilis@contoh\.test>$/m);
  assert.doesNotMatch(copyright, /dunaro\.id/);
  assert.match(readFileSync(join(tree, "CPackConfig.cmake"), "utf8"),
               /^set\(CPACK_PACKAGE_CONTACT "Tim Rilis Uji <rilis@contoh\.test>"\)$/m);
});
