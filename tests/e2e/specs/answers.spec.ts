// Answers of the bridge that come late, on the real window. The web view reads the host's replies
// in a script context of its own, which it drops once the bridge has been quiet for about ten
// seconds and makes anew for the next message; calls that were waiting meanwhile are answered
// after that, with bytes beside them and heavy traffic between, and the web view drops its next
// context too. The host must answer each and keep running. And an answer whose bytes the host
// holds while the page is too busy to take it keeps them until the page has it.
import type { ServerResponse } from "node:http";
import { ROUTES } from "../../backend/src/server.ts";
import { assert, inPage } from "../lib/helpers.ts";
import { spec } from "../lib/kasus.ts";
import { sleep, until } from "../lib/processes.ts";

const HELD = "/uji/tahan";
const CALLS = 5;
// Longer than the web view waits before it drops an idle context (the test only waits: a slow
// machine makes the drop later, never earlier).
const QUIET_MS = 15_000;

// The program keeps bytes that nobody fetches for this long (a test seam of end-to-end builds);
// the page stays busy for several times as long.
const BYTES_LIFETIME_MS = 2000;
const BUSY_MS = 4 * BYTES_LIFETIME_MS;

// 40 calls whose arguments fill the script context the web view reads them in.
const traffic = (browser: WebdriverIO.Browser) => inPage<void>(browser, `
  const s = "x".repeat(200_000);
  await Promise.all(Array.from({ length: 40 }, () =>
    window.__MARVOKI__.invoke("plugin:app|version", { pad: s, more: [s, { a: s }] }).catch(() => 0)));
`);

// CALLS `api` calls to HELD, which the back end holds open (`held`, in order) until the test
// answers them; what each call gets is kept in the page's `window.__tahan`, in order of answer.
async function heldCalls(browser: WebdriverIO.Browser, held: ServerResponse[]): Promise<void> {
  ROUTES[HELD] = { payload: "none", open: true, handle: () => ({ status: 200, contentType: "application/zip", stream: (res) => held.push(res) }) };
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
}

export default [
  spec("calls answered after a quiet spell of the bridge reach the page, and the host keeps running", async ({ browser }) => {
    const body = Buffer.alloc(1000, 7);
    body[0] = 0x50; // not JSON: each answer carries its bytes
    const held: ServerResponse[] = [];
    try {
      await heldCalls(browser, held);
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

  spec("bytes of answers that reach a busy page wait for it, however long it takes to read them", async ({ browser }) => {
    const body = Buffer.alloc(2 << 20, 9);
    body[0] = 0x50; // not JSON: the answer's bytes wait in the host for the page's fetches
    const held: ServerResponse[] = [];
    try {
      await heldCalls(browser, held);
      // The page's thread is held, and with it the web view's hand-over of every answer, while the
      // host gets the replies and offers their bytes.
      // (A moment later: the driver answers this script only once the page's thread is free.)
      await inPage<void>(browser, `setTimeout(() => { const end = performance.now() + args[0]; while (performance.now() < end); }, 250);`, BUSY_MS);
      await sleep(BYTES_LIFETIME_MS / 2);
      for (const res of held) res.end(body);
      assert.ok(await until(async () => (await inPage<unknown[]>(browser, "return window.__tahan;").catch(() => [])).length === CALLS, BUSY_MS + 30_000),
                "every call was answered");
      assert.deepEqual(await inPage<unknown[]>(browser, "return window.__tahan;"), Array(CALLS).fill(body.length), "each answer got its bytes");
    } finally {
      delete ROUTES[HELD];
      for (const res of held) res.destroy();
    }
  }, { timeoutMs: 90_000, env: () => ({ MARVOKI_E2E_BYTES_LIFETIME_MS: String(BYTES_LIFETIME_MS) }) }),
];
