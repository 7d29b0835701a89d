// `cmake --install` into a fresh prefix: the files a desktop needs, valid, and a marvoki: link that
// starts the installed program or reaches the running one.
import assert from "node:assert/strict";
import { existsSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { after, test } from "node:test";
import { processesOf, until } from "../e2e/lib/processes.ts";
import { APP_ID, defaultBuild, e2eBuild, endPrograms, freshHome, launch, ok, pngSize, programEnv, remove, run, scratch,
         startWorld } from "./lib.ts";

const work = scratch("tree");
after(() => remove(work));

test("cmake --install puts the program, its desktop entry, icons and metainfo in the prefix, all valid", { timeout: 180_000 }, () => {
  const prefix = join(work, "prefix");
  ok("cmake", ["--install", defaultBuild, "--prefix", prefix, "--strip"]);
  const share = join(prefix, "share");
  const entry = join(share, "applications", `${APP_ID}.desktop`);
  const metainfo = join(share, "metainfo", `${APP_ID}.metainfo.xml`);
  assert.ok(existsSync(join(prefix, "bin", "marvoki")));
  for (const [size, px] of [["32x32", 32], ["128x128", 128], ["256x256", 256]] as const) {
    assert.deepEqual(pngSize(join(share, "icons", "hicolor", size, "apps", `${APP_ID}.png`)), [px, px], size);
  }
  const desktop = readFileSync(entry, "utf8");
  assert.match(desktop, /^MimeType=x-scheme-handler\/marvoki;$/m);
  assert.match(desktop, /^Icon=com\.dunaro\.marvoki$/m);
  ok("desktop-file-validate", [entry]);
  ok("appstreamcli", ["validate", "--no-net", metainfo]);
  assert.match(readFileSync(metainfo, "utf8"), /<release version="0\.4\.3"/);
  // The install refreshed the prefix's desktop database, so the scheme has its handler at once.
  assert.match(readFileSync(join(share, "applications", "mimeinfo.cache"), "utf8"),
               /^x-scheme-handler\/marvoki=com\.dunaro\.marvoki\.desktop;$/m);
});

test("xdg-open of a marvoki: link starts the installed program, and a second link goes to the running one", { timeout: 180_000 }, async () => {
  const prefix = join(work, "e2e-prefix");
  ok("cmake", ["--install", e2eBuild, "--prefix", prefix, "--strip"]);
  const program = join(prefix, "bin", "marvoki");
  const world = await startWorld();
  try {
    const { env: home } = freshHome(work, "home");
    // No desktop session: xdg-open's generic road through the desktop database.
    const env = programEnv(world.display, world.backend, home, {
      PATH: `${join(prefix, "bin")}:${process.env.PATH ?? "/usr/bin:/bin"}`,
      XDG_DATA_DIRS: `${join(prefix, "share")}:/usr/share`,
    });
    const first = launch("xdg-open", ["marvoki://dunaro.id/marvoki/masuk?km=satu"], { env });
    assert.ok(await until(() => processesOf(program).length === 1, 30_000), "the program did not start");
    const running = processesOf(program)[0];
    await world.backend.waitForRequest("/pembaruan/latest.json", 30_000); // its page is up

    const second = run("xdg-open", ["marvoki://dunaro.id/marvoki/masuk?km=dua"], { env, timeout: 30_000 });
    assert.equal(second.status, 0, second.stderr);
    assert.deepEqual(processesOf(program), [running], "the link did not go to the running program");
    await endPrograms(program);
    await first.ended; // xdg-open ends with the program it started
  } finally {
    await endPrograms(program);
    await world.stop();
  }
});
