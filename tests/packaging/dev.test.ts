// The development loop: the development program takes its page from port 1420 and answers its
// bridge calls; scripts/dev stops the back end, Vite and the program when the window closes.
import assert from "node:assert/strict";
import { createServer, type Server } from "node:http";
import { connect } from "node:net";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { listenerIsOurs, processesOf, until } from "../e2e/lib/processes.ts";
import { e2eBuild, endPrograms, freshHome, launch, programEnv, remove, root, run, scratch, startWorld } from "./lib.ts";

const DEV_PORT = 1420;
const devProgram = join(e2eBuild, "marvoki-dev");
const work = scratch("dev");
let world: Awaited<ReturnType<typeof startWorld>>;
before(async () => { world = await startWorld(); });
after(async () => {
  await world.stop();
  remove(work);
});

const PAGE = `<!doctype html><meta charset="utf-8"><script>
(async () => {
  let hasil;
  try { hasil = { ok: true, value: await window.__MARVOKI__.invoke("plugin:app|version") }; }
  catch (e) { hasil = { ok: false, error: String((e && e.message) || e) }; }
  await fetch("/hasil", { method: "POST", body: JSON.stringify(hasil) });
})();
</script>`;

/** Serves PAGE on port 1420 of both loopback addresses and hands over what the page posts back. */
async function pageServer(onResult: (body: string) => void): Promise<Server[]> {
  const servers: Server[] = [];
  for (const host of ["127.0.0.1", "::1"]) {
    const server = createServer((req, res) => {
      if (req.method === "POST" && req.url === "/hasil") {
        let body = "";
        req.on("data", (c: Buffer) => { body += c.toString(); });
        req.on("end", () => { onResult(body); res.end(); });
        return;
      }
      res.writeHead(200, { "Content-Type": "text/html; charset=utf-8" }).end(PAGE);
    });
    const listening = await until(() => new Promise<boolean>((done) => {
      server.once("error", () => done(false));
      server.listen(DEV_PORT, host, () => done(true));
    }), 30_000, 500);
    if (!listening && host === "127.0.0.1") throw new Error(`port ${DEV_PORT} is taken by another program`);
    if (listening) servers.push(server);
  }
  return servers;
}

test("the development program loads its page from port 1420, and a bridge call from that page answers", { timeout: 180_000 }, async () => {
  let result: string | null = null;
  const servers = await pageServer((body) => { result = body; });
  try {
    const { env } = freshHome(work, "program");
    launch(devProgram, [], { env: programEnv(world.display, world.backend, env) });
    assert.ok(await until(() => result !== null, 30_000), "the page posted no result");
    assert.deepEqual(JSON.parse(result!), { ok: true, value: "0.4.3" });
  } finally {
    await endPrograms(devProgram);
    for (const s of servers) await new Promise<void>((done) => s.close(() => done()));
  }
});

test("scripts/dev starts Vite on port 1420 and the program, and closing the window stops everything", { timeout: 180_000 }, async () => {
  const { env } = freshHome(work, "loop");
  const dev = launch(join(root, "scripts", "dev"), [], { env: programEnv(world.display, world.backend, env), detached: true });
  const group = dev.child.pid!;
  try {
    assert.ok(await until(() => listenerIsOurs(DEV_PORT, group), 120_000, 250), "Vite did not listen on port 1420");
    assert.ok(await until(() => processesOf(devProgram).length === 1, 60_000), "the development program did not start");
    const close = run("/usr/bin/python3", [join(root, "tests", "support", "close-window.py"), "Marvoki", "60"],
                      { env: { ...process.env, DISPLAY: world.display } });
    assert.equal(close.status, 0, close.stdout + close.stderr);
    await dev.ended;
    assert.ok(await until(() => { try { process.kill(-group, 0); return false; } catch { return true; } }, 10_000),
              "something that scripts/dev started is still running");
    const refused = () => new Promise<boolean>((done) => {
      const socket = connect(DEV_PORT, "localhost");
      socket.once("connect", () => { socket.destroy(); done(false); });
      socket.once("error", () => done(true));
    });
    assert.ok(await until(refused, 10_000), "Vite still listens on port 1420");
  } finally {
    try { process.kill(-group, "SIGKILL"); } catch { /* all gone */ }
  }
});
