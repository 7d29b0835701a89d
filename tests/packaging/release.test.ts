// scripts/sign-release: signs the release with the key from the environment and writes the
// update manifest whose Linux entry points at the per-user installer.
import assert from "node:assert/strict";
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { basename, join } from "node:path";
import { after, test } from "node:test";
import { installerOf } from "../e2e/lib/build.ts";
import { defaultBuild, ok, remove, root, run, scratch, VERSION } from "./lib.ts";

const work = scratch("release");
after(() => remove(work));
const signRelease = join(root, "scripts", "sign-release");

function key(name: string): { secret: string; public: string; file: string } {
  const pub = join(work, `${name}.pub`);
  const sec = join(work, `${name}.key`);
  ok("minisign", ["-G", "-W", "-f", "-p", pub, "-s", sec]);
  return { secret: readFileSync(sec).toString("base64"), public: readFileSync(pub).toString("base64"), file: pub };
}

test("sign-release signs each package and writes the manifest of the installer; a wrong key or address changes nothing", { timeout: 180_000 }, () => {
  const release = key("rilis");
  const other = key("lain");
  const packages = join(work, "packages");
  mkdirSync(packages);
  const installer = join(packages, basename(installerOf(defaultBuild)!));
  copyFileSync(installerOf(defaultBuild)!, installer);
  const env = { PATH: process.env.PATH ?? "/usr/bin:/bin", MARVOKI_SIGNING_KEY: release.secret, MARVOKI_UPDATE_PUBKEY: release.public };
  ok(signRelease, ["https://unduh.contoh.id/marvoki/0.4.3", packages, "Perbaikan"], { env });

  ok("minisign", ["-V", "-p", release.file, "-m", installer, "-x", `${installer}.minisig`]);
  const manifest = JSON.parse(readFileSync(join(packages, "marvoki-windows-amd64-nsis.json"), "utf8"));
  assert.equal(manifest.version, VERSION);
  assert.equal(manifest.notes, "Perbaikan");
  assert.match(manifest.pub_date, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$/);
  assert.deepEqual(Object.keys(manifest.platforms), ["linux-x86_64"]);
  assert.equal(manifest.platforms["linux-x86_64"].url, `https://unduh.contoh.id/marvoki/0.4.3/${basename(installer)}`);
  assert.equal(manifest.platforms["linux-x86_64"].signature, readFileSync(`${installer}.minisig`).toString("base64"));

  const refusals: [Record<string, string>, string[], RegExp][] = [
    [{ MARVOKI_UPDATE_PUBKEY: other.public }, ["https://unduh.contoh.id/x", packages], /does not verify with MARVOKI_UPDATE_PUBKEY/],
    [{ MARVOKI_SIGNING_KEY: "" }, ["https://unduh.contoh.id/x", packages], /MARVOKI_SIGNING_KEY is not set/],
    [{}, ["http://unduh.contoh.id/x", packages], /must be https/],
  ];
  for (const [change, args, message] of refusals) {
    const r = run(signRelease, args, { env: { ...env, ...change } });
    assert.notEqual(r.status, 0, message.source);
    assert.match(r.stderr, message);
  }
  // A refused run leaves the release it found as it was.
  ok("minisign", ["-V", "-p", release.file, "-m", installer, "-x", `${installer}.minisig`]);
  // A build folder that carries another key than the one given.
  writeFileSync(join(work, "CMakeCache.txt"), `MARVOKI_UPDATE_PUBKEY:STRING=${other.public}\n`);
  const mismatch = run(signRelease, ["https://unduh.contoh.id/x", packages], { env });
  assert.match(mismatch.stderr, /the build carries another update key/);
});
