// Answers of the bridge that come late, on the real window. The web view reads the host's replies
// in a script context of its own, which it drops once the bridge has been quiet for about ten
// seconds and makes anew for the next message; calls that were waiting meanwhile are answered
// after that, with bytes beside them and heavy traffic between, and the web view drops its next
// context too. The host must answer each and keep running.
import type { ServerResponse } from "node:http";
import { ROUTES } from "../../backend/src/server.ts";
import { assert, inPage } from "../lib/helpers.ts";
import { spec } from "../lib/kasus.ts";
import { until } from "../lib/processes.ts";

const HELD = "/uji/tahan";
const CALLS = 5;
// Longer than the web view waits before it drops an idle context (the test only waits: a slow
// machine makes the drop later, never earlier).
const QUIET_MS = 15_000;

const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));

// 40 calls whose arguments fill the script context the web view reads them in.
const traffic = (browser: WebdriverIO.Browser) => inPage<void>(browser, `
  const s = "x".repeat(200_000);
  await Promise.all(Array.from({ length: 40 }, () =>
    window.__MARVOKI__.invoke("plugin:app|version", { pad: s, more: [s, { a: s }] }).catch(() => 0)));
`);

export default [
  spec("calls answered after a quiet spell of the bridge reach the page, and the host keeps running", async ({ browser }) => {
    const body = Buffer.alloc(1000, 7);
    body[0] = 0x50; // not JSON: each answer carries its bytes
    const held: ServerResponse[] = [];
    ROUTES[HELD] = { payload: "none", open: true, handle: () => ({ status: 200, contentType: "application/zip", stream: (res) => held.push(res) }) };
    try {
      await inPage<void>(browser, `
        const w = window;
        w.__tahan = [];
        for (let i = 0; i < args[0]; i++) {
          w.__MARVOKI__.invoke("api", { alamat: args[1], kuki: "" }).then(
            (r) => w.__tahan.push(r && r.body instanceof Uint8Array ? r.body.length : JSON.stringify(r)),
            (e) => w.__tahan.push(String(e.message)));
        }
      `, CALLS, HELD);
      assert.ok(await until(() => held.length === CALLS, 15_000), "every call reached the back end");
      await sleep(QUIET_MS);
      for (const res of held) {
        res.end(body);
        await traffic(browser);
      }
      await sleep(QUIET_MS);
      const got = await inPage<unknown[]>(browser, "return window.__tahan;");
      assert.deepEqual(got, Array(CALLS).fill(body.length), "each late call got its bytes");
      assert.equal(typeof (await inPage<unknown>(browser, `return window.__MARVOKI__.invoke("plugin:app|version", {});`)), "string", "the host still answers");
    } finally {
      delete ROUTES[HELD];
      for (const res of held) res.destroy();
    }
  }, { timeoutMs: 120_000 }),
];
