// Bytes across the bridge on the real window: a reply body that is not JSON and a file read
// through the file plugin reach the page as their bytes (a Uint8Array), a Uint8Array written
// through the file plugin lands in the file exactly, and malformed byte messages, and bytes the
// host finds no memory or no token for, are refused with a text while the host keeps answering.
import { createHash } from "node:crypto";
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { ROUTES } from "../../backend/src/server.ts";
import { assert, inPage, invoke } from "../lib/helpers.ts";
import { spec } from "../lib/kasus.ts";

const sha256 = (b: Buffer) => createHash("sha256").update(b).digest("hex");

// "P" (not JSON from the first byte on), every byte value, then a long run of mixed bytes.
function archive(length: number): Buffer {
  const b = Buffer.alloc(length);
  b[0] = 0x50;
  for (let i = 1; i < length; i++) b[i] = i <= 256 ? i - 1 : (i * 131 + (i >> 9)) & 0xff;
  return b;
}

const localData = (home: string, name: string) => join(home, ".local", "share", "com.dunaro.marvoki", name);

export default [
  spec("an api reply body that is not JSON reaches the page as its bytes, a Uint8Array, and an empty one as []", async ({ browser }) => {
    const body = archive(300_000);
    ROUTES["/uji/biner"] = { payload: "none", open: true, handle: () => ({ status: 200, raw: body, contentType: "application/zip", cookies: ["s=1; Path=/"] }) };
    ROUTES["/uji/kosong"] = { payload: "none", open: true, handle: () => ({ status: 200, raw: Buffer.alloc(0), contentType: "application/zip" }) };
    ROUTES["/uji/spasi"] = { payload: "none", open: true, handle: () => ({ status: 200, raw: Buffer.from(" "), contentType: "text/plain" }) };
    try {
      const got = await inPage<{ bytes: boolean; length: number; head: number[]; digest: string; header: unknown; status: number;
                                 empty: { list: boolean; length: number; header: unknown; status: unknown };
                                 blank: { bytes: boolean; values: number[] } }>(browser, `
        const m = window.__MARVOKI__;
        const r = await m.invoke("api", { alamat: "/uji/biner", kuki: "" });
        if (!r || !(r.body instanceof Uint8Array)) throw new Error("the reply: " + JSON.stringify(r).slice(0, 200));
        // Read as the page reads it: the bytes themselves, with nothing converted first.
        const digest = [...new Uint8Array(await crypto.subtle.digest("SHA-256", r.body))]
          .map((b) => b.toString(16).padStart(2, "0")).join("");
        const e = await m.invoke("api", { alamat: "/uji/kosong", kuki: "" });
        const b = await m.invoke("api", { alamat: "/uji/spasi", kuki: "" });
        return { bytes: r.body instanceof Uint8Array, length: r.body.length, head: Array.from(r.body.subarray(0, 257)), digest,
                 header: r.header, status: r.status,
                 empty: { list: Array.isArray(e.body), length: e.body.length, header: e.header, status: e.status },
                 blank: { bytes: b.body instanceof Uint8Array, values: Array.from(b.body) } };
      `);
      assert.equal(got.bytes, true, "the body is a Uint8Array");
      assert.equal(got.length, body.length);
      assert.deepEqual(got.head, [...body.subarray(0, 257)]);
      assert.equal(got.digest, sha256(body));
      assert.deepEqual(got.header, [["set-cookie", "s=1; Path=/"]]);
      assert.equal(got.status, 200);
      // An empty body is the empty list, as a reader of lists takes it; one blank is still a byte.
      assert.deepEqual(got.empty, { list: true, length: 0, header: [], status: 200 });
      assert.deepEqual(got.blank, { bytes: true, values: [32] });
    } finally {
      delete ROUTES["/uji/biner"];
      delete ROUTES["/uji/kosong"];
      delete ROUTES["/uji/spasi"];
    }
  }),

  spec("a file read through the file plugin reaches the page as its bytes, whole or from a handle", async ({ browser, home }) => {
    const data = archive(3 << 20);
    mkdirSync(localData(home, ""), { recursive: true });
    writeFileSync(localData(home, "baca.bin"), data);
    writeFileSync(localData(home, "kosong.bin"), Buffer.alloc(0));
    const got = await inPage<Record<string, { bytes: boolean; length: number; digest: string }>>(browser, `
      const m = window.__MARVOKI__;
      const options = { baseDir: "APPLOCALDATA" };
      const seen = async (v) => ({
        bytes: v instanceof Uint8Array, length: v.length,
        digest: [...new Uint8Array(await crypto.subtle.digest("SHA-256", v))].map((b) => b.toString(16).padStart(2, "0")).join(""),
      });
      const whole = await m.invoke("plugin:fs|read_file", { path: "baca.bin", options });
      const empty = await m.invoke("plugin:fs|read_file", { path: "kosong.bin", options });
      const rid = await m.invoke("plugin:fs|open", { path: "baca.bin", options: { ...options, read: true } });
      const head = await m.invoke("plugin:fs|read", { rid, len: 1000 });
      const rest = await m.invoke("plugin:fs|read", { rid, len: 64 * 1024 * 1024 });
      await m.invoke("plugin:resources|close", { rid });
      return { whole: await seen(whole), empty: await seen(empty), head: await seen(head), rest: await seen(rest) };
    `);
    const expect = (b: Buffer) => ({ bytes: true, length: b.length, digest: sha256(b) });
    assert.deepEqual(got.whole, expect(data));
    assert.deepEqual(got.empty, expect(Buffer.alloc(0)));
    assert.deepEqual(got.head, expect(data.subarray(0, 1000)));
    assert.deepEqual(got.rest, expect(data.subarray(1000)));
  }, { timeoutMs: 120_000 }),

  spec("bytes written through the file plugin land in the file exactly, in every form the page passes", async ({ browser, home }) => {
    const data = archive(70_000);
    const big = archive(20 << 20);
    const written = await inPage<Record<string, string>>(browser, `
      const [list, bigLength] = args;
      const m = window.__MARVOKI__;
      const bytes = new Uint8Array(list);
      const big = new Uint8Array(bigLength);
      big[0] = 0x50;
      for (let i = 1; i < bigLength; i++) big[i] = i <= 256 ? i - 1 : (i * 131 + (i >> 9)) & 0xff;
      const options = { baseDir: "APPLOCALDATA" };
      const out = {};
      const attempt = async (name, call) => { try { await call(); out[name] = "ok"; } catch (e) { out[name] = String(e.message); } };
      await attempt("uint8array", () => m.invoke("plugin:fs|write_file", { path: "a.bin", data: bytes, options }));
      await attempt("view", () => m.invoke("plugin:fs|write_file", { path: "b.bin", data: bytes.subarray(1000, 5000), options }));
      await attempt("arraybuffer", () => m.invoke("plugin:fs|write_file", { path: "c.bin", data: bytes.slice(0, 10).buffer, options }));
      await attempt("list", () => m.invoke("plugin:fs|write_file", { path: "d.bin", data: list.slice(0, 300), options }));
      await attempt("empty", () => m.invoke("plugin:fs|write_file", { path: "e.bin", data: new Uint8Array(0), options }));
      await attempt("handle", async () => {
        const rid = await m.invoke("plugin:fs|create", { path: "f.bin", options });
        const n = await m.invoke("plugin:fs|write", { rid, data: bytes.subarray(0, 4096) });
        await m.invoke("plugin:fs|write", { rid, data: [1, 2, 3] });
        await m.invoke("plugin:resources|close", { rid });
        if (n !== 4096) throw new Error("write counted " + n);
      });
      await attempt("big", () => m.invoke("plugin:fs|write_file", { path: "g.bin", data: big, options }));
      return out;
    `, [...data], big.length);
    for (const name of ["uint8array", "view", "arraybuffer", "list", "empty", "handle", "big"]) assert.equal(written[name], "ok", name);
    const file = (name: string) => readFileSync(localData(home, name));
    assert.deepEqual(file("a.bin"), data);
    assert.deepEqual(file("b.bin"), data.subarray(1000, 5000));
    assert.deepEqual(file("c.bin"), data.subarray(0, 10));
    assert.deepEqual(file("d.bin"), data.subarray(0, 300));
    assert.equal(file("e.bin").length, 0);
    assert.deepEqual(file("f.bin"), Buffer.concat([data.subarray(0, 4096), Buffer.from([1, 2, 3])]));
    assert.equal(sha256(file("g.bin")), sha256(big));
  }, { timeoutMs: 180_000 }),

  spec("malformed byte messages are refused with a text and the host keeps answering", async ({ browser }) => {
    const got = await inPage<Record<string, unknown>>(browser, `
      const m = window.__MARVOKI__;
      let id = 2000000000;
      const raw = (message) => new Promise((resolve) => {
        const n = id++;
        const listener = (e) => {
          if (e.source !== window || !e.data || e.data.__marvokiJawab !== n) return;
          window.removeEventListener("message", listener);
          resolve(JSON.parse(e.data.reply));
        };
        window.addEventListener("message", listener);
        window.postMessage({ __marvokiPanggil: n, ...message }, "*");
      });
      const failure = (p) => p.then(() => "resolved", (e) => e.message);
      const token = "0123456789abcdef0123456789abcdef";
      // Bytes put under a token of their own, as the page's world puts them before a call.
      const putBytes = async (n) => {
        const grant = await raw({ reserve: [n] });
        await fetch("app://localhost/__marvoki/bytes/" + grant.value[0], { method: "PUT", body: new Uint8Array(n) });
        return grant.value[0];
      };
      return {
        notToken: await raw({ cmd: "plugin:fs|write_file", args: '{"path":"x"}', bytes: { data: [1, 2] } }),
        unknownToken: await raw({ cmd: "plugin:fs|write_file", args: '{"path":"x"}', bytes: { data: token } }),
        twice: await raw({ cmd: "plugin:fs|write_file", args: '{"path":"x","data":[1]}', bytes: { data: await putBytes(2) } }),
        badSizes: await raw({ reserve: "12" }),
        asJson: await failure(m.invoke("plugin:store|set", { rid: 1, key: "k", value: new Uint8Array(2) })),
        tooLarge: await failure(m.invoke("plugin:fs|write_file", { path: "x", data: new Uint8Array(256 * 1024 * 1024 + 1),
                                                                  options: { baseDir: "APPLOCALDATA" } })),
        putUnknown: (await fetch("app://localhost/__marvoki/bytes/" + token, { method: "PUT", body: new Uint8Array(3) })).status,
        getUnknown: (await fetch("app://localhost/__marvoki/bytes/" + token)).status,
        alive: await m.invoke("plugin:app|version"),
      };
    `);
    assert.deepEqual(got.notToken, { ok: false, error: "invalid args `data`: the bytes are not named by a token" });
    assert.deepEqual(got.unknownToken, { ok: false, error: "the bytes of argument `data` did not reach the host" });
    assert.deepEqual(got.badSizes, { ok: false, error: "the sizes of the call's bytes are malformed" });
    assert.deepEqual(got.twice, { ok: false, error: "invalid args `data` for command `write_file`: given as bytes and as JSON" });
    assert.equal(got.asJson, "invalid args `value` for command `set`: invalid type: bytes, expected a JSON value");
    assert.equal(got.tooLarge, "the bytes of one call are larger than 256 MiB");
    assert.equal(got.putUnknown, 404);
    assert.equal(got.getUnknown, 404);
    assert.equal(got.alive, "0.4.3");
    assert.deepEqual(await invoke(browser, "plugin:fs|exists", { path: "x", options: { baseDir: "APPLOCALDATA" } }), { ok: true, value: false });
  }, { timeoutMs: 120_000 }),

  spec("bytes the host finds no memory for fail their call with the reason, and the host keeps answering", async ({ browser, home }) => {
    const got = await inPage<Record<string, string>>(browser, `
      const m = window.__MARVOKI__;
      const options = { baseDir: "APPLOCALDATA" };
      const outcome = (p) => p.then(() => "ok", (e) => String(e.message));
      return {
        large: await outcome(m.invoke("plugin:fs|write_file", { path: "besar.bin", data: new Uint8Array(2 << 20), options })),
        small: await outcome(m.invoke("plugin:fs|write_file", { path: "kecil.bin", data: new Uint8Array(1000).fill(7), options })),
        alive: await m.invoke("plugin:app|version"),
      };
    `);
    assert.deepEqual(got, { large: "the host has no memory for this now; try again", small: "ok", alive: "0.4.3" });
    assert.deepEqual(readFileSync(localData(home, "kecil.bin")), Buffer.alloc(1000, 7));
  }, { env: () => ({ MARVOKI_TEST_BYTES_ROOM: String(1 << 20) }) }),

  spec("bytes the host finds no token for fail their call with the reason, both ways, and the host keeps answering", async ({ browser, home }) => {
    mkdirSync(localData(home, ""), { recursive: true });
    writeFileSync(localData(home, "baca.bin"), archive(1000));
    ROUTES["/uji/biner"] = { payload: "none", open: true, handle: () => ({ status: 200, raw: archive(300_000), contentType: "application/zip" }) };
    try {
      const got = await inPage<Record<string, string>>(browser, `
        const m = window.__MARVOKI__;
        const options = { baseDir: "APPLOCALDATA" };
        const outcome = (p) => p.then(() => "ok", (e) => String(e.message));
        return {
          put: await outcome(m.invoke("plugin:fs|write_file", { path: "tulis.bin", data: new Uint8Array(10), options })),
          read: await outcome(m.invoke("plugin:fs|read_file", { path: "baca.bin", options })),
          api: await outcome(m.invoke("api", { alamat: "/uji/biner", kuki: "" })),
          alive: await m.invoke("plugin:app|version"),
        };
      `);
      const why = "the host cannot make a token for the bytes: the system gives no random bytes";
      assert.deepEqual(got, { put: why, read: why, api: why, alive: "0.4.3" });
    } finally {
      delete ROUTES["/uji/biner"];
    }
  }, { env: () => ({ MARVOKI_TEST_NO_TOKENS: "1" }) }),
];
