// The per-user installer that updates run: it replaces an earlier per-user version in place in
// passive mode, waits for the program that started it to end and starts the program again; a
// damaged one changes nothing and starts the earlier program again.
import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { chmodSync, copyFileSync, existsSync, mkdirSync, readdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { installerOf } from "../e2e/lib/build.ts";
import { endProcesses, processesOf, until } from "../e2e/lib/processes.ts";
import { APP_ID, e2eBuild, endPrograms, freshHome, launch, ok, programEnv, remove, root, run, scratch,
         startWorld } from "./lib.ts";

const work = scratch("installer");
const installer = installerOf(e2eBuild)!;
const tree = join(e2eBuild, "packaging", "installer-tree");
let world: Awaited<ReturnType<typeof startWorld>>;
before(async () => { world = await startWorld(); });
after(async () => {
  await world.stop();
  remove(work);
});

const sha = (file: string) => createHash("sha256").update(readFileSync(file)).digest("hex");

/** A home for one test, and a stand-in zenity that records how the progress window was fed. */
function prepare(name: string) {
  const { home, env } = freshHome(work, name);
  const shim = join(home, "shim");
  mkdirSync(shim);
  writeFileSync(join(shim, "zenity"), `#!/bin/sh\nprintf '%s\\n' "$@" > '${shim}/args'\ncat > '${shim}/fed'\n`);
  chmodSync(join(shim, "zenity"), 0o755);
  const data = env.XDG_DATA_HOME;
  return {
    data,
    program: join(data, "marvoki", "bin", "marvoki"),
    shim,
    env: programEnv(world.display, world.backend, env, { PATH: `${shim}:${process.env.PATH ?? "/usr/bin:/bin"}` }),
  };
}

test("in passive mode it replaces an older per-user version and starts the program again once it has ended", { timeout: 180_000 }, async () => {
  const t = prepare("replace");
  // An older release: the same layout labelled 0.4.2, with a file that the new one no longer has.
  const older = join(work, "older-tree");
  ok("cp", ["-a", tree, older]);
  writeFileSync(join(older, "share", "doc", "marvoki", "CATATAN-0.4.2"), "lama\n");
  ok("sh", [join(root, "packaging", "linux", "installer", "make.sh"), older, "0.4.2", join(work, "older.run")]);
  ok(join(work, "older.run"), [], { env: t.env });
  assert.ok(existsSync(join(t.data, "marvoki", "share", "doc", "marvoki", "CATATAN-0.4.2")));

  const earlier = launch(t.program, [], { env: t.env });
  try {
    assert.ok(await until(() => processesOf(t.program).length === 1, 30_000), "the earlier version did not start");
    const [running] = processesOf(t.program);
    const update = launch(installer, ["--passive", "--relaunch", t.program], { env: t.env, cwd: "/" });
    let done = false;
    void update.ended.then(() => { done = true; });
    // The files are replaced while the earlier program still runs; the installer waits for it.
    assert.ok(await until(() => !existsSync(join(t.data, "marvoki", "share", "doc", "marvoki", "CATATAN-0.4.2")), 30_000));
    assert.ok(await until(() => readFileSync(join(t.shim, "fed"), "utf8").includes("100"), 10_000), "no progress to 100");
    assert.equal(done, false, "the installer did not wait for the running program");
    const since = Date.now();
    await endProcesses([running]);
    await earlier.ended;
    assert.equal(await update.ended, 0);

    assert.ok(await until(() => processesOf(t.program).length === 1, 30_000), "the program did not start again");
    assert.notEqual(processesOf(t.program)[0], running);
    await world.backend.waitForRequest("/pembaruan/latest.json", 30_000, since);

    assert.equal(sha(t.program), sha(join(tree, "bin", "marvoki")));
    const entry = join(t.data, "applications", `${APP_ID}.desktop`);
    assert.match(readFileSync(entry, "utf8"), new RegExp(`^Exec=${t.program} %u$`, "m"));
    ok("desktop-file-validate", [entry]);
    assert.match(readFileSync(join(t.data, "applications", "mimeinfo.cache"), "utf8"), /^x-scheme-handler\/marvoki=com\.dunaro\.marvoki\.desktop;$/m);
    for (const size of ["32x32", "128x128", "256x256"]) assert.ok(existsSync(join(t.data, "icons", "hicolor", size, "apps", `${APP_ID}.png`)), size);
    const args = readFileSync(join(t.shim, "args"), "utf8").split("\n");
    assert.ok(args.includes("--progress") && args.includes("--no-cancel"), args.join(" "));
    assert.deepEqual(readdirSync(t.data).filter((f) => f.startsWith(".marvoki-install")), [], "work folder left behind");
  } finally {
    await endPrograms(t.program);
  }
});

test("a damaged installer changes nothing, says why and starts the earlier program again", { timeout: 180_000 }, async () => {
  const t = prepare("damaged");
  ok(installer, [], { env: t.env });
  const before = sha(t.program);
  const damaged = join(work, "damaged.run");
  copyFileSync(installer, damaged);
  const bytes = readFileSync(damaged);
  bytes[bytes.length - 100] ^= 0x01;
  writeFileSync(damaged, bytes, { mode: 0o755 });
  try {
    const r = run(damaged, ["--passive", "--relaunch", t.program], { env: t.env, timeout: 60_000 });
    assert.equal(r.status, 1);
    assert.match(r.stderr, /tidak dapat dipasang: paket rusak/);
    assert.match(readFileSync(join(t.shim, "fed"), "utf8"), /paket rusak/);
    assert.equal(sha(t.program), before);
    assert.ok(await until(() => processesOf(t.program).length === 1, 30_000), "the earlier program did not start again");
  } finally {
    await endPrograms(t.program);
  }
  assert.equal(run(installer, ["--relaunch"], { env: t.env }).status, 2);
  assert.equal(run(installer, ["--silent"], { env: t.env }).status, 2);
});
