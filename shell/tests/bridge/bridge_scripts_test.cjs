// The bridge's two scripts, each in a script world of its own as in the web view: the relay with
// a stand-in host (its message handler and the app scheme's bytes path), and the page world.
// Usage: node bridge_scripts_test.cjs <relay_script.js> <page_script.js>
const fs = require("fs");
const vm = require("vm");
const assert = require("assert");

const [, , relayFile, pageFile] = process.argv;

// The constructors of a world's own realm.
const realms = new WeakMap();
const realm = (world) => {
  if (!realms.has(world)) realms.set(world, vm.runInContext("({ ArrayBuffer, Uint8Array, Object, Array })", world));
  return realms.get(world);
};

// Copies a message into a world, as structured cloning does: its ArrayBuffers become the world's.
function cloneInto(world, value) {
  if (value === null || typeof value !== "object") return value;
  if (Object.prototype.toString.call(value) === "[object ArrayBuffer]") {
    const copy = new (realm(world).ArrayBuffer)(value.byteLength);
    new (realm(world).Uint8Array)(copy).set(new Uint8Array(value));
    return copy;
  }
  if (ArrayBuffer.isView(value)) {
    const buffer = cloneInto(world, value.buffer);
    return new (vm.runInContext(value.constructor.name, world))(buffer, value.byteOffset, value.length);
  }
  const out = Array.isArray(value) ? new (realm(world).Array)() : new (realm(world).Object)();
  for (const key of Object.keys(value)) out[key] = cloneInto(world, value[key]);
  return out;
}

// A window shared by two worlds; `host` answers the relay's messages, `scheme` the fetches of
// either world (`fetched` notes which world made each).
function window({ host, scheme }) {
  const listeners = [];
  const worlds = [];
  const make = () => {
    const g = vm.createContext({});
    g.window = g;
    g.location = { origin: "app://localhost" };
    g.setTimeout = setTimeout;
    g.clearTimeout = clearTimeout;
    // What `window` is inside the world: its global, not the object it was made from.
    const self = vm.runInContext("globalThis", g);
    g.addEventListener = (type, fn) => type === "message" && listeners.push({ g, self, fn });
    g.postMessage = (data, target) => {
      assert.strictEqual(target, "*");
      setImmediate(() => {
        for (const l of listeners) l.fn({ source: l.self, data: cloneInto(l.g, data) });
      });
    };
    worlds.push(g);
    return g;
  };
  const relay = make();
  const sent = [];
  const returned = []; // what the relay's function gave back to the host, each time
  const handOver = (head, texts) => returned.push(plain(relay.__marvokiAnswers(head, texts) ?? null));
  // Like the host: the message has no reply, and its answer (a text, or {answer, bytes, sizes,
  // key}) is handed back later through the relay's function, under the call's name: a head of
  // [call, key, length, tokens, sizes] and the answer's text.
  relay.webkit = {
    messageHandlers: {
      marvoki: {
        postMessage: (message) => {
          const { call, ...copy } = JSON.parse(JSON.stringify(message));
          assert.ok(typeof call === "string" && call.length > 0 && call.length <= 64, "the message names its call");
          sent.push(copy);
          setImmediate(async () => {
            const answer = await host(copy);
            const { answer: text, bytes = [], sizes = [], key = "", ahead, until } = typeof answer === "string" ? { answer } : answer;
            // Bytes handed ahead: their parts at once, the answer once `until` settles.
            if (ahead) {
              handOver(JSON.stringify([[call, "", -1, ahead.bytes, ahead.sizes]]), "");
              await until;
            }
            handOver(JSON.stringify([[call, key, text.length, bytes, sizes]]), text);
          });
          return undefined;
        },
      },
    },
  };
  const fetched = [];
  const fetchIn = (world, name) => async (url, init = {}) => {
    const body = init.body === undefined ? null : Buffer.from(new Uint8Array(init.body));
    fetched.push({ url, method: init.method || "GET", body, world: name });
    const answer = await scheme(url, init.method || "GET", body);
    return {
      ok: answer.status >= 200 && answer.status < 300,
      status: answer.status,
      text: async () => String(answer.body),
      arrayBuffer: async () => cloneInto(world, new Uint8Array(answer.body).buffer),
      // The body as it streams in: chunks of at most 3 bytes, each a Uint8Array of `world`.
      body: {
        getReader: () => {
          const bytes = new Uint8Array(typeof answer.body === "string" ? Buffer.from(answer.body) : answer.body);
          let at = 0;
          return {
            read: async () => {
              if (at >= bytes.length) return { done: true, value: undefined };
              const chunk = cloneInto(world, bytes.subarray(at, at + 3));
              at += 3;
              return { done: false, value: chunk };
            },
            cancel: async () => { at = bytes.length; },
          };
        },
      },
    };
  };
  relay.fetch = fetchIn(relay, "relay");
  vm.runInContext(fs.readFileSync(relayFile, "utf8"), relay);
  const page = make();
  page.fetch = fetchIn(page, "page");
  vm.runInContext(fs.readFileSync(pageFile, "utf8"), page);
  return { page, relay, sent, fetched, returned };
}

// A host that grants tokens, keeps what is put under them and answers each call with `answer`.
function standIn(answer) {
  const put = new Map();
  let next = 1;
  const offered = new Map();
  return {
    put,
    offered,
    host(message) {
      if (message.reserve) return JSON.stringify({ ok: true, value: message.reserve.map(() => "t" + next++) });
      const bytes = {};
      for (const [key, token] of Object.entries(message.bytes || {})) bytes[key] = [...put.get(token)];
      // Offers `data` in parts of at most `part` bytes: the answer's tokens and sizes.
      return answer(message, bytes, (data, part = Infinity) => {
        const tokens = [];
        const sizes = [];
        for (let at = 0; at === 0 || at < data.length; at += part) {
          const token = "o" + next++;
          offered.set(token, Buffer.from(data.subarray(at, at + part)));
          tokens.push(token);
          sizes.push(offered.get(token).length);
        }
        return { bytes: tokens, sizes };
      });
    },
    scheme(url, method, body) {
      const token = url.slice("app://localhost/__marvoki/bytes/".length);
      if (method === "PUT") {
        put.set(token, body);
        return { status: 200, body: "" };
      }
      const data = offered.get(token);
      offered.delete(token);
      return data ? { status: 200, body: data } : { status: 404, body: "gone" };
    },
  };
}

// A world's value as plain data of this one, for comparing.
const plain = (value) => JSON.parse(JSON.stringify(value));
const ok = (value) => JSON.stringify({ ok: true, value });
const echo = (message, bytes) => ok({ args: JSON.parse(message.args), bytes });

// A case that never settles ends the process early: that is a failure too.
process.exitCode = 1;
(async () => {
  // Top-level Uint8Array and ArrayBuffer arguments travel as bytes, exactly their own; everything
  // else stays JSON as before.
  {
    const s = standIn(echo);
    const w = window(s);
    const got = await vm.runInContext(`(() => {
      const whole = new Uint8Array([0, 1, 254, 255]);
      const inner = new Uint8Array(new Uint8Array([9, 8, 7, 6, 5]).buffer, 1, 3);
      const buffer = new Uint8Array([42]).buffer;
      const call = window.__MARVOKI__.invoke("plugin:fs|write_file", {
        path: "a", data: whole, part: inner, raw: buffer, list: [1, 2], nested: { u: new Uint8Array([3]) },
      });
      // Changed once the call is made: the call still sends the bytes it was given.
      const given = [...whole];
      whole[0] = 99;
      return call.then((v) => ({ v, whole: given }));
    })()`, w.page);
    assert.deepStrictEqual(plain(got.v), {
      args: { path: "a", list: [1, 2], nested: { u: { 0: 3 } } },
      bytes: { data: [0, 1, 254, 255], part: [8, 7, 6], raw: [42] },
    });
    assert.deepStrictEqual(plain(got.whole), [0, 1, 254, 255], "the caller's array is left whole");
    assert.deepStrictEqual(w.sent[0], { reserve: [4, 3, 1], origin: "app://localhost" });
    assert.deepStrictEqual(w.fetched.map((f) => `${f.method} ${f.world}`), ["PUT page", "PUT page", "PUT page"],
                           "the page's world puts its bytes itself");
    assert.strictEqual(JSON.parse(w.sent[1].args).data, undefined, "no byte numbers in the JSON text");
  }

  // Large bytes are copied into buffers that are used again once their put has ended: calls one
  // after the other, of other sizes, and calls at the same time each send exactly their own bytes.
  {
    const sum = (data) => [...data].reduce((total, b, i) => (total + b * (i + 1)) % 1000003, data.length * 7);
    const s = standIn((message, bytes) => ok(sum(bytes.data)));
    const w = window(s);
    const sums = await vm.runInContext(`(async () => {
      const filled = (n, seed) => Uint8Array.from({ length: n }, (_, i) => (i * 31 + seed) & 255);
      const send = (data) => window.__MARVOKI__.invoke("plugin:fs|write_file", { path: "a", data });
      const given = [filled(100000, 1), filled(70000, 2), filled(300000, 3), filled(90000, 4), filled(80000, 5), filled(95000, 6)];
      const one = [];
      for (const data of given.slice(0, 3)) one.push(await send(data));
      const atOnce = await Promise.all(given.slice(3).map(send));
      return { got: [...one, ...atOnce], given };
    })()`, w.page);
    assert.deepStrictEqual(sums.got, sums.given.map(sum), "each call sent its own bytes, whole");
  }

  // A put that fails fails the call only once the call's other puts have ended: until then their
  // buffers are still being read.
  {
    const s = standIn(echo);
    const ended = [];
    const w = window({
      host: s.host,
      scheme: async (url, method, body) => {
        if (body.length === 3) return { status: 400, body: "refused" };
        await new Promise((resolve) => setTimeout(resolve, 30));
        ended.push(body.length);
        return s.scheme(url, method, body);
      },
    });
    const failure = await vm.runInContext(`window.__MARVOKI__.invoke("plugin:fs|write_file",
      { path: "a", small: new Uint8Array(3), data: new Uint8Array(70000) }).then(() => "made", (e) => e.message)`, w.page);
    assert.strictEqual(failure, "refused");
    assert.deepStrictEqual(ended, [70000], "the other put had ended before the call failed");
  }

  // A call told to wait for another puts its bytes at once but is made only once the other has
  // settled well, and never when it fails.
  {
    const s = standIn(echo);
    const w = window(s);
    const calls = await vm.runInContext(`(() => {
      let release;
      const before = new Promise((resolve) => { release = resolve; });
      const failed = Promise.reject(new Error("the part before failed"));
      failed.catch(() => {});
      const write = (path, after) =>
        window.__MARVOKI__.invoke("plugin:fs|write_file", { path, data: new Uint8Array([7]) }, { after });
      return { release: () => release(), waiting: write("a", before), refused: write("b", failed).then(() => "made", (e) => e.message) };
    })()`, w.page);
    assert.strictEqual(await calls.refused, "the part before failed");
    await new Promise((resolve) => setTimeout(resolve, 20));
    assert.deepStrictEqual(w.fetched.map((f) => f.method), ["PUT", "PUT"], "both calls put their bytes at once");
    assert.deepStrictEqual(w.sent.filter((m) => m.cmd), [], "neither call was made yet");
    calls.release();
    assert.deepStrictEqual(plain((await calls.waiting).args), { path: "a" });
    assert.deepStrictEqual(w.sent.filter((m) => m.cmd).map((m) => JSON.parse(m.args).path), ["a"]);
  }

  // A call without bytes is one message, as before; an answer's bytes are fetched by the page's
  // world, every part of them, and put where they belong (or as the whole value) as one
  // Uint8Array of the page's world: the list of their byte values, not copied into numbers.
  {
    const bytes = Buffer.from([80, 75, 3, 4, 0, 255]);
    const s = standIn((message, _, offer) => {
      if (message.cmd === "whole") return { answer: ok(null), ...offer(bytes), key: "" };
      return { answer: ok({ body: null, header: [], status: 200 }), ...offer(bytes, 4), key: "body" };
    });
    const w = window(s);
    const keyed = await vm.runInContext(`window.__MARVOKI__.invoke("api", { alamat: "/x", kuki: "" })`, w.page);
    const isBytes = vm.runInContext("(v) => v instanceof Uint8Array && v.byteOffset === 0 && v.byteLength === v.buffer.byteLength", w.page);
    assert.ok(isBytes(keyed.body), "the body is a Uint8Array of the page's world over the whole buffer");
    assert.deepStrictEqual([...keyed.body], [80, 75, 3, 4, 0, 255]);
    assert.deepStrictEqual(plain({ header: keyed.header, status: keyed.status }), { header: [], status: 200 });
    const whole = await vm.runInContext(`window.__MARVOKI__.invoke("whole")`, w.page);
    assert.ok(isBytes(whole), "the whole value is a Uint8Array");
    assert.deepStrictEqual([...whole], [80, 75, 3, 4, 0, 255]);
    assert.strictEqual(w.sent.filter((m) => m.reserve).length, 0);
    assert.deepStrictEqual(w.fetched.map((f) => `${f.method} ${f.world}`), ["GET page", "GET page", "GET page"]);
    assert.strictEqual(s.offered.size, 0, "every part was fetched");
  }

  // Bytes handed ahead of their answer are fetched at once; the answer that names the same parts
  // takes them from that fetch, and one without them (the call failed after all) is answered as
  // it is, whatever became of the fetch.
  for (const fails of [false, true]) {
    const bytes = Buffer.from([80, 75, 3, 4, 9]);
    let release;
    const until = new Promise((resolve) => { release = resolve; });
    const s = standIn((message, _, offer) => {
      const parts = offer(bytes, 2);
      if (fails) return { ahead: parts, until, answer: ok("API tidak dapat diakses (1)") };
      return { ahead: parts, until, answer: ok({ body: null, status: 200 }), ...parts, key: "body" };
    });
    const w = window(s);
    const call = vm.runInContext(`window.__MARVOKI__.invoke("api", { alamat: "/x", kuki: "" })`, w.page);
    await new Promise((resolve) => setTimeout(resolve, 20));
    assert.deepStrictEqual(w.fetched.map((f) => `${f.method} ${f.world}`), ["GET page", "GET page", "GET page"],
                           "the parts are fetched before the answer comes");
    release();
    const value = await call;
    if (fails) {
      assert.strictEqual(value, "API tidak dapat diakses (1)");
    } else {
      assert.deepStrictEqual([...value.body], [80, 75, 3, 4, 9]);
      assert.strictEqual(value.status, 200);
    }
    assert.strictEqual(w.fetched.length, 3, "nothing is fetched twice");
  }

  // The relay tells the host which parts nobody will fetch: those of answers to calls that this
  // page did not make (a page loaded since), bytes handed ahead among them; none of the calls it
  // waits for, so that the host keeps those however long the page takes to fetch them.
  {
    const s = standIn((message, _, offer) => ({ answer: ok({ body: null }), ...offer(Buffer.from([80, 1, 2]), 2), key: "body" }));
    const w = window(s);
    await vm.runInContext(`window.__MARVOKI__.invoke("api", { alamat: "/x", kuki: "" })`, w.page);
    assert.deepStrictEqual(w.returned, [[]], "the page fetches the parts of its own call");
    const unwanted = w.relay.__marvokiAnswers(JSON.stringify([
      ["gone-1", "", -1, ["a1", "a2"], [1, 1]], ["gone-2", "body", 2, ["b1"], [3]], ["gone-3", "", 2, [], []],
    ]), "{}{}");
    assert.deepStrictEqual(plain(unwanted), ["a1", "a2", "b1"]);
    assert.strictEqual(w.fetched.filter((f) => /a1|a2|b1/.test(f.url)).length, 0);
  }

  // Every trouble rejects the call with a text: a refused reservation, a refused put, bytes that
  // cannot be fetched, and a message posted to the relay with bytes that no token names.
  {
    const refused = "the bytes of one call are larger than 256 MiB";
    const wrongSize = "the bytes are not of the size reserved for them";
    const cases = [
      ["reservation refused", { host: (m) => (m.reserve ? JSON.stringify({ ok: false, error: refused }) : ok(1)) }, refused],
      ["put refused", { scheme: () => ({ status: 400, body: wrongSize }) }, wrongSize],
      ["bytes gone", { host: (m) => (m.reserve ? ok(["t"]) : { answer: ok({}), bytes: ["gone"], sizes: [3], key: "body" }),
                       scheme: (url, method) => ({ status: method === "PUT" ? 200 : 404, body: "" }) },
       "the answer's bytes could not be fetched from the host"],
      ["a part shorter than said", { host: (m) => (m.reserve ? ok(["t"]) : { answer: ok({}), bytes: ["p"], sizes: [3], key: "body" }),
                                     scheme: (url, method) => ({ status: 200, body: method === "PUT" ? "" : Buffer.from([1, 2]) }) },
       "the answer's bytes could not be fetched from the host"],
      ["a part longer than said", { host: (m) => (m.reserve ? ok(["t"]) : { answer: ok({}), bytes: ["p"], sizes: [3], key: "body" }),
                                    scheme: (url, method) => ({ status: 200, body: method === "PUT" ? "" : Buffer.from([1, 2, 3, 4, 5, 6]) }) },
       "the answer's bytes could not be fetched from the host"],
      ["sizes that do not match the parts", { host: (m) => (m.reserve ? ok(["t"]) : { answer: ok({}), bytes: ["p", "q"], sizes: [3], key: "body" }) },
       "the host sent an unreadable answer"],
    ];
    for (const [name, parts, text] of cases) {
      const s = standIn(echo);
      const w = window({ host: parts.host || s.host, scheme: parts.scheme || s.scheme });
      const error = await vm.runInContext(`window.__MARVOKI__.invoke("plugin:fs|write", { rid: 1, data: new Uint8Array(3) })
        .then(() => "resolved", (e) => e.message)`, w.page);
      assert.strictEqual(error, text, name);
    }
    const s = standIn(echo);
    const w = window(s);
    const reply = await vm.runInContext(`new Promise((resolve) => {
      window.addEventListener("message", (e) => { if (e.data.__marvokiJawab === 77) resolve(e.data.reply); });
      window.postMessage({ __marvokiPanggil: 77, cmd: "plugin:fs|write", args: "{}", bytes: { data: [1, 2] } }, "*");
    })`, w.page);
    assert.deepStrictEqual(JSON.parse(reply), { ok: false, error: "invalid args `data`: the bytes are not named by a token" });
    assert.strictEqual(w.sent.length, 0, "nothing reached the host");
  }
  console.log("bridge scripts: all cases passed");
  process.exitCode = 0;
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
