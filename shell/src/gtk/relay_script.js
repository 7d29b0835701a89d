// Isolated world: relays the page's calls to the host's message handler and posts the answers
// back. Only messages the top window posted to itself are taken.
//
// Bytes travel beside a call's JSON text, never as numbers in it. The host hands out one token
// for each byte argument, the relay puts the bytes to the app scheme under it and then makes the
// call naming the tokens. An answer whose bytes wait under a token comes as {answer, bytes, key};
// the relay fetches them and hands them to the page world as an ArrayBuffer beside the answer.
//
// Each message names its call; the host does not reply to the message itself, but hands the
// answer over later by calling window.__marvokiAnswer in this world, under that name.
(() => {
  const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.marvoki;
  if (!handler) return;
  const BYTES = "app://localhost/__marvoki/bytes/";
  const text = (err) => String((err && err.message) || err);

  // Names unique to this page load: an answer meant for a page before a reload finds no call.
  const load = Math.random().toString(36).slice(2, 10) + Date.now().toString(36);
  const waiting = new Map();
  let nextCall = 0;
  const ask = (message) =>
    new Promise((resolve, reject) => {
      const call = load + "-" + ++nextCall;
      waiting.set(call, resolve);
      try {
        handler.postMessage({ ...message, call });
      } catch (err) {
        waiting.delete(call);
        reject(err);
      }
    });
  Object.defineProperty(window, "__marvokiAnswer", {
    value: (call, answer, bytes, key) => {
      const resolve = waiting.get(call);
      if (!resolve) return;
      waiting.delete(call);
      resolve(bytes ? { answer, bytes, key } : answer);
    },
  });

  const put = async (parts) => {
    const grant = JSON.parse(String(await ask({
      reserve: parts.map(([, buffer]) => buffer.byteLength),
      origin: location.origin,
    })));
    if (!grant.ok) throw new Error(grant.error);
    const tokens = {};
    await Promise.all(parts.map(async ([key, buffer], i) => {
      const answer = await fetch(BYTES + grant.value[i], { method: "PUT", body: buffer });
      if (!answer.ok) throw new Error(await answer.text());
      tokens[key] = grant.value[i];
    }));
    return tokens;
  };

  const call = async (data) => {
    const message = {
      cmd: String(data.cmd),
      args: typeof data.args === "string" ? data.args : "{}",
      origin: location.origin,
    };
    const given = data.bytes && typeof data.bytes === "object" ? data.bytes : {};
    const parts = Object.keys(given).map((key) => [key, given[key]]);
    const wrong = parts.find(([, buffer]) => !(buffer instanceof ArrayBuffer));
    if (wrong) throw new Error("invalid args `" + wrong[0] + "`: the bytes are not an ArrayBuffer");
    if (parts.length) message.bytes = await put(parts);
    const answer = await ask(message);
    if (!answer || typeof answer !== "object" || typeof answer.bytes !== "string") {
      return { reply: String(answer), bytes: null, key: "" };
    }
    const fetched = await fetch(BYTES + answer.bytes);
    if (!fetched.ok) throw new Error("the answer's bytes could not be fetched from the host");
    return { reply: String(answer.answer), bytes: await fetched.arrayBuffer(), key: String(answer.key || "") };
  };

  window.addEventListener("message", async (event) => {
    if (event.source !== window) return;
    const data = event.data;
    if (!data || typeof data !== "object" || typeof data.__marvokiPanggil !== "number") return;
    let done;
    try {
      done = await call(data);
    } catch (err) {
      done = { reply: JSON.stringify({ ok: false, error: text(err) }), bytes: null, key: "" };
    }
    window.postMessage({ __marvokiJawab: data.__marvokiPanggil, ...done }, "*", done.bytes ? [done.bytes] : []);
  });
})();
