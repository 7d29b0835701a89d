// Every server path: its sample payload is accepted, and a payload of the wrong shape answers 422
// with a message text. The back end never answers 500 whatever it is sent.
import assert from "node:assert/strict";
import { beforeEach, describe, it } from "node:test";
import { ROUTES } from "../src/server.ts";
import { Client } from "./client.ts";
import { samples } from "./samples.ts";
import { useBackend } from "./setup.ts";

const t = await useBackend({ session: true });
const { backend, c: client } = t;
let sample: Record<string, unknown>;
beforeEach(() => { sample = samples(backend.store, t.sesi); });

/** Variants of a valid payload, each with one value of the wrong type or one key missing. */
function mutations(v: unknown, where = "muatan"): { where: string; value: unknown }[] {
  const out: { where: string; value: unknown }[] = [];
  const wrongFor = (x: unknown) => (typeof x === "string" ? 7 : typeof x === "number" ? "7" : x === null ? [] : "x");
  if (v === null || typeof v !== "object") return [{ where, value: wrongFor(v) }];
  if (Array.isArray(v)) {
    out.push({ where, value: {} });
    if (v.length) for (const m of mutations(v[0], `${where}[0]`)) out.push({ where: m.where, value: [m.value, ...v.slice(1)] });
    return out;
  }
  out.push({ where, value: [] });
  for (const [k, x] of Object.entries(v as Record<string, unknown>)) {
    const { [k]: _gone, ...rest } = v as Record<string, unknown>;
    out.push({ where: `${where}.${k}`, value: rest });
    for (const m of mutations(x, `${where}.${k}`)) out.push({ where: m.where, value: { ...(v as object), [k]: m.value } });
  }
  return out;
}

describe("server paths", () => {
  it("has a sample for every path", () => {
    assert.deepEqual(Object.keys(ROUTES).sort(), Object.keys(sample).sort());
  });

  it("accepts each sample payload", async () => {
    for (const [path, muatan] of Object.entries(sample)) {
      if (path === "/modul/marvoki/unggah-sesi-selesai") continue; // would end the session the others use
      const a = await client.api(path, muatan);
      assert.ok(a.status === 200 || a.status === 204, `${path}: ${a.status} ${JSON.stringify(a.json)}`);
    }
  });

  it("answers 422 with a text for every payload of the wrong shape", async () => {
    for (const [path, muatan] of Object.entries(sample)) {
      const variants = muatan === undefined ? [{ where: "muatan", value: {} }] : mutations(muatan);
      for (const m of variants) {
        const a = await client.api(path, m.value);
        assert.equal(a.status, 422, `${path} ${m.where}: ${a.status}`);
        assert.equal(typeof a.json, "string", `${path} ${m.where}`);
      }
      if (muatan !== undefined) {
        const none = await client.api(path);
        assert.equal(none.status, 422, `${path} without payload`);
      }
    }
  });

  it("never answers 500 to odd bodies", async () => {
    const deep = JSON.parse("[".repeat(500) + "]".repeat(500));
    const odd = [null, 0, -1, 1e308, "", "\u0000", true, [], {}, deep, { ni: { $gt: "" } }, { "__proto__": { x: 1 } }];
    for (const path of Object.keys(ROUTES)) {
      for (const body of odd) {
        const a = await client.api(path, body);
        assert.ok([200, 204, 422].includes(a.status), `${path} ${JSON.stringify(body).slice(0, 40)}: ${a.status}`);
      }
      const garbage = await client.send("POST", path, Buffer.from([0xff, 0xfe, 0x00, 0x7b]), { "Content-Type": "application/json" });
      assert.equal(garbage.status, 422);
    }
  });

  it("answers 404 for an unknown path and 401 without a session", async () => {
    assert.equal((await client.api("/marvoki/utama/tidak-ada", {})).status, 404);
    const stranger = new Client(backend);
    const a = await stranger.api("/marvoki/utama/unduh-etalase", backend.store.tempatSeed().ni);
    assert.equal(a.status, 401);
    assert.match(String(a.headers["set-cookie"]), /_koak=;.*Max-Age=0/);
  });
});
