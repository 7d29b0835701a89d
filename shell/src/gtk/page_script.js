// Page world: the page's view of the host, window.__MARVOKI__. Replaced values (os facts and
// settings) are added by a later script.
//
// Bytes travel beside a call's JSON text, never as numbers in it, between this world and the app
// scheme under tokens that the host hands out (the relay only carries messages; bytes passed
// through its world would be copied several times over). A Uint8Array or ArrayBuffer at the top
// level of a call's arguments is put to the host under an upload token before the call, which
// names the token. An answer's bytes wait in the host in parts, each under a token that comes
// with the answer; the parts are fetched side by side into one Uint8Array (the list of the bytes'
// values, never copied into numbers), which is put where it belongs in the answer. Bytes that the
// host hands ahead of their answer, while they still arrive, are fetched at once; the answer then
// names the same parts and takes them from that fetch.
(() => {
  if (window.__MARVOKI__) return;
  // Taken before the page's own scripts run, so that nothing they change reaches the bytes.
  const fetchBytes = window.fetch.bind(window);
  const BYTES = "app://localhost/__marvoki/bytes/";
  const UNREADABLE = "the host sent an unreadable answer";
  const pending = new Map();
  const ahead = new Map(); // call -> {tokens, bytes: the fetch of the bytes handed ahead}
  const listeners = new Map();
  let nextCall = 1;
  let nextListener = 1;

  // One message to the relay; its answer {reply, parts, key} when it comes.
  const post = (message) =>
    new Promise((resolve) => {
      const id = nextCall++;
      pending.set(id, resolve);
      window.postMessage({ ...message, __marvokiPanggil: id }, "*");
    });

  window.addEventListener("message", (event) => {
    if (event.source !== window) return;
    const data = event.data;
    if (!data || typeof data !== "object") return;
    const early = data.__marvokiAwal;
    if (typeof early === "number") {
      if (!pending.has(early) || ahead.has(early) || !data.parts || typeof data.parts !== "object") return;
      const bytes = fetchParts(data.parts);
      bytes.catch(() => {}); // seen, if it matters, by the answer that takes it
      ahead.set(early, { tokens: data.parts.tokens, bytes });
      return;
    }
    if (typeof data.__marvokiJawab !== "number") return;
    const settle = pending.get(data.__marvokiJawab);
    if (!settle) return;
    pending.delete(data.__marvokiJawab);
    settle(data);
  });

  const replyOf = (data) => {
    try {
      return JSON.parse(data.reply) || { ok: false, error: UNREADABLE };
    } catch {
      return { ok: false, error: UNREADABLE };
    }
  };

  // The parts' bytes in order, each read as it comes straight to where it lies in the whole (read
  // whole first, every part would be held twice over for a while).
  const fetchParts = async ({ tokens, sizes }) => {
    if (!Array.isArray(tokens) || !Array.isArray(sizes) || tokens.length !== sizes.length) throw new Error(UNREADABLE);
    const offsets = [];
    let total = 0;
    for (const size of sizes) {
      if (!Number.isSafeInteger(size) || size < 0) throw new Error(UNREADABLE);
      offsets.push(total);
      total += size;
    }
    const whole = new Uint8Array(total);
    await Promise.all(tokens.map(async (token, i) => {
      const fetched = await fetchBytes(BYTES + encodeURIComponent(String(token)));
      let got = 0;
      if (fetched.ok && fetched.body) {
        const reader = fetched.body.getReader();
        for (let chunk = await reader.read(); !chunk.done; chunk = await reader.read()) {
          if (got + chunk.value.length > sizes[i]) {
            got = -1;
            reader.cancel().catch(() => {});
            break;
          }
          whole.set(chunk.value, offsets[i] + got);
          got += chunk.value.length;
        }
      }
      if (got !== sizes[i]) throw new Error("the answer's bytes could not be fetched from the host");
    }));
    return whole;
  };

  // The same parts, in the same order.
  const sameParts = (a, b) =>
    Array.isArray(a) && Array.isArray(b) && a.length === b.length && a.every((token, i) => String(token) === String(b[i]));

  // The call's answer, its bytes put in place: taken from the fetch of the bytes handed ahead
  // when the answer names those parts (a fetch the answer does not take is dropped).
  const answerOf = async (data) => {
    const answer = replyOf(data);
    const early = ahead.get(data.__marvokiJawab);
    ahead.delete(data.__marvokiJawab);
    if (!answer.ok || !data.parts) return answer;
    const bytes = early && sameParts(early.tokens, data.parts.tokens) ? await early.bytes : await fetchParts(data.parts);
    if (!data.key) answer.value = bytes;
    else if (answer.value && typeof answer.value === "object") answer.value[data.key] = bytes;
    return answer;
  };

  // Copies of bytes on their way to the host are made into buffers kept for reuse once their put
  // has ended: a fresh buffer's memory is first touched by the copy, which then costs several
  // times a copy into memory already in use. A few are kept, for a short while.
  const spare = [];
  const SPARE_MIN = 64 * 1024;
  const SPARE_MAX = 4;
  let spareTimer = 0;
  const copyOf = (v) => {
    const from = v instanceof ArrayBuffer ? new Uint8Array(v) : new Uint8Array(v.buffer, v.byteOffset, v.byteLength);
    const n = from.byteLength;
    if (n < SPARE_MIN) return from.slice();
    const i = spare.findIndex((b) => b.byteLength >= n && b.byteLength <= 2 * n);
    const copy = i < 0 ? new Uint8Array(n) : new Uint8Array(spare.splice(i, 1)[0], 0, n);
    copy.set(from);
    return copy;
  };
  const release = (copies) => {
    for (const c of copies) {
      if (c.byteLength >= SPARE_MIN && spare.length < SPARE_MAX) spare.push(c.buffer);
    }
    clearTimeout(spareTimer);
    spareTimer = setTimeout(() => (spare.length = 0), 2000);
  };

  // The arguments as JSON text, with their top-level bytes taken out: copies of their own, made
  // at once, so that the call sends the bytes as they were when it was made.
  const split = (args) => {
    const bytes = [];
    if (!args || typeof args !== "object" || Array.isArray(args)) return { text: JSON.stringify(args), bytes };
    let rest = args;
    for (const key of Object.keys(args)) {
      const v = args[key];
      if (!(v instanceof Uint8Array) && !(v instanceof ArrayBuffer)) continue;
      if (rest === args) rest = { ...args };
      bytes.push([key, copyOf(v)]);
      delete rest[key];
    }
    return { text: JSON.stringify(rest), bytes };
  };

  // Puts each byte argument to the host under a token it hands out; the tokens by argument. Fails
  // only once every put has ended, so that no buffer is used again while a put still reads it.
  const put = async (bytes) => {
    const grant = replyOf(await post({ reserve: bytes.map(([, b]) => b.byteLength) }));
    if (!grant.ok) throw new Error(String(grant.error));
    if (!Array.isArray(grant.value) || grant.value.length !== bytes.length) throw new Error(UNREADABLE);
    const tokens = {};
    const puts = await Promise.allSettled(bytes.map(async ([key, b], i) => {
      const token = String(grant.value[i]);
      const answer = await fetchBytes(BYTES + encodeURIComponent(token), { method: "PUT", body: b });
      if (!answer.ok) throw new Error(await answer.text());
      tokens[key] = token;
    }));
    const failed = puts.find((p) => p.status === "rejected");
    if (failed) throw failed.reason;
    return tokens;
  };

  // With `after` (a promise), the call puts its bytes at once but is made only once `after` has
  // settled well, and not at all when it fails: a caller that writes a file part by part lets the
  // next part travel while the host writes the one before, and the host still writes them in order.
  const invoke = async (cmd, args, options) => {
    const { text, bytes } = split(args === undefined ? {} : args);
    const after = options && typeof options === "object" ? options.after : undefined;
    const tokens = bytes.length ? await put(bytes).finally(() => release(bytes.map(([, b]) => b))) : {};
    if (after && typeof after.then === "function") await after;
    const answer = await answerOf(await post({ cmd: String(cmd), args: text, bytes: tokens }));
    if (!answer.ok) throw new Error(String(answer.error));
    return answer.value;
  };

  const listen = async (event, handler) => {
    const id = nextListener++;
    if (!listeners.has(event)) listeners.set(event, new Map());
    listeners.get(event).set(id, handler);
    await invoke("plugin:event|listen", { event, handler: id });
    return () => {
      const forEvent = listeners.get(event);
      if (forEvent && forEvent.delete(id)) {
        invoke("plugin:event|unlisten", { event, eventId: id }).catch(() => {});
      }
    };
  };
  const deliver = (event, payloadText) => {
    const forEvent = listeners.get(event);
    if (!forEvent) return;
    let payload = null;
    try {
      payload = JSON.parse(payloadText);
    } catch {
      return;
    }
    for (const handler of [...forEvent.values()]) {
      try {
        handler(payload);
      } catch (err) {
        setTimeout(() => { throw err; });
      }
    }
  };
  const convertFileSrc = (path) =>
    "asset://localhost" + encodeURIComponent(String(path)).replace(/%2F/g, "/");
  Object.defineProperty(window, "__MARVOKI__", {
    value: { invoke, listen, convertFileSrc, os: {}, settings: {}, __deliver: deliver },
    writable: false,
    configurable: false,
  });
})();
