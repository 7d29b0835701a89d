// The .deb and the .rpm that CPack builds from the production build.
import assert from "node:assert/strict";
import { existsSync, mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { APP_ID, defaultBuild, ok, remove, run, scratch, VERSION } from "./lib.ts";

const work = scratch("packages");
const deb = join(work, "packages", `marvoki_${VERSION}_amd64.deb`);
const rpm = join(work, "packages", `marvoki-${VERSION}-1.x86_64.rpm`);
const files = [
  "/usr/bin/marvoki",
  `/usr/share/applications/${APP_ID}.desktop`,
  "/usr/share/doc/marvoki/changelog.gz",
  "/usr/share/doc/marvoki/copyright",
  `/usr/share/icons/hicolor/128x128/apps/${APP_ID}.png`,
  `/usr/share/icons/hicolor/256x256/apps/${APP_ID}.png`,
  `/usr/share/icons/hicolor/32x32/apps/${APP_ID}.png`,
  "/usr/share/man/man1/marvoki.1.gz",
  `/usr/share/metainfo/${APP_ID}.metainfo.xml`,
];

before(() => {
  ok("cpack", ["-G", "DEB;RPM", "-B", work, "-D", `CPACK_OUTPUT_FILE_PREFIX=${join(work, "packages")}`], { cwd: defaultBuild });
});
after(() => remove(work));

test("the .deb installs into a throw-away root, depends on its libraries and passes lintian without errors", { timeout: 180_000 }, () => {
  const target = join(work, "root");
  mkdirSync(join(target, "var", "lib", "dpkg", "info"), { recursive: true });
  mkdirSync(join(target, "var", "lib", "dpkg", "updates"));
  writeFileSync(join(target, "var", "lib", "dpkg", "status"), "");
  ok("dpkg", ["--root", target, "--force-depends", "--force-not-root", "--install", deb]);
  assert.match(ok("dpkg", ["--root", target, "--status", "marvoki"]), /^Status: install ok installed$/m);
  for (const f of files) assert.ok(existsSync(join(target, f)), f);
  assert.equal(ok("dpkg-deb", ["--field", deb, "Version"]).trim(), VERSION);
  const depends = ok("dpkg-deb", ["--field", deb, "Depends"]);
  for (const lib of ["libwebkit2gtk-4.1-0", "libgtk-3-0", "libcurl4", "libsodium23"]) assert.match(depends, new RegExp(`\\b${lib}\\b`));
  const lintian = run("lintian", ["--fail-on", "error", deb]);
  assert.equal(lintian.status, 0, lintian.stdout + lintian.stderr);
  assert.doesNotMatch(lintian.stdout, /^E: /m);
});

test("the .rpm holds the same files, requires the shared libraries and refreshes the desktop database", { timeout: 180_000 }, () => {
  const listed = ok("rpm", ["-qlp", rpm]).trim().split("\n");
  assert.deepEqual(listed.filter((f) => f !== "/usr/share/doc/marvoki").sort(), [...files].sort());
  assert.equal(ok("rpm", ["-qp", "--queryformat", "%{VERSION} %{ARCH}", rpm]), `${VERSION} x86_64`);
  const requires = ok("rpm", ["-qp", "--requires", rpm]);
  for (const lib of ["libwebkit2gtk-4.1.so.0", "libgtk-3.so.0", "libcurl.so.4"]) assert.ok(requires.includes(lib), lib);
  assert.match(ok("rpm", ["-qp", "--scripts", rpm]), /update-desktop-database -q \/usr\/share\/applications/);
});
