// Isolated world: relays the page's messages to the host's message handler and posts the answers
// back. Only messages the top window posted to itself are taken.
//
// Bytes travel beside a call's JSON text, never as numbers in it, and never through this world:
// a value passed from here to the page's world is copied several times over. The page's world
// asks for upload tokens ({reserve: [size, ...]}), puts its bytes to the app scheme under them and
// then makes its call naming the tokens ({cmd, args, bytes: {key: token}}). An answer whose bytes
// wait in parts comes with the tokens and sizes of the parts; the page's world gets them beside
// the answer and fetches the parts itself. Bytes that the host hands ahead of their answer, while
// they still arrive, come the same way as an entry of their own, which the page's world gets at
// once so that it can begin to fetch them.
//
// Each message names its call; the host does not reply to the message itself, but hands the
// answers over later by calling window.__marvokiAnswers in this world, under those names. It
// returns the tokens of the parts that nobody will fetch (those of calls this page did not make:
// a page loaded since), so that the host can drop them at once.
(() => {
  const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.marvoki;
  if (!handler) return;
  const text = (err) => String((err && err.message) || err);

  // Names unique to this page load: an answer meant for a page before a reload finds no call.
  const load = Math.random().toString(36).slice(2, 10) + Date.now().toString(36);
  const waiting = new Map();
  let nextCall = 0;
  const ask = (message, ahead) =>
    new Promise((resolve, reject) => {
      const call = load + "-" + ++nextCall;
      waiting.set(call, { resolve, ahead });
      try {
        handler.postMessage({ ...message, call });
      } catch (err) {
        waiting.delete(call);
        reject(err);
      }
    });
  // The host's ready answers in order: `head` a JSON list of [call, key, length, tokens, sizes]
  // (the tokens and sizes of the parts where the answer's bytes wait, empty without bytes), and
  // `texts` the answers' JSON texts one after the other, each `length` long; an entry of length -1
  // hands the call's bytes ahead of its answer and has no text.
  Object.defineProperty(window, "__marvokiAnswers", {
    value: (head, texts) => {
      let at = 0;
      const unwanted = [];
      for (const [call, key, length, tokens, sizes] of JSON.parse(head)) {
        const ahead = length === -1;
        const answer = ahead ? "" : texts.slice(at, (at += length));
        const asked = waiting.get(call);
        if (!asked) {
          unwanted.push(...tokens.map(String));
          continue;
        }
        const parts = tokens.length ? { tokens: tokens.map(String), sizes: sizes.map(Number) } : null;
        if (ahead) {
          if (parts) asked.ahead(parts);
          continue;
        }
        waiting.delete(call);
        asked.resolve({ reply: answer, parts, key: String(key) });
      }
      return unwanted;
    },
  });

  // What the host is sent for one message of the page: a reservation or a call.
  const messageOf = (data) => {
    if ("reserve" in data) {
      if (!Array.isArray(data.reserve)) throw new Error("the sizes of the call's bytes are malformed");
      return { reserve: Array.from(data.reserve, Number), origin: location.origin };
    }
    const message = {
      cmd: String(data.cmd),
      args: typeof data.args === "string" ? data.args : "{}",
      origin: location.origin,
    };
    const given = data.bytes && typeof data.bytes === "object" ? data.bytes : {};
    const keys = Object.keys(given);
    const wrong = keys.find((key) => typeof given[key] !== "string");
    if (wrong !== undefined) throw new Error("invalid args `" + wrong + "`: the bytes are not named by a token");
    if (keys.length) message.bytes = Object.fromEntries(keys.map((key) => [key, given[key]]));
    return message;
  };

  window.addEventListener("message", async (event) => {
    if (event.source !== window) return;
    const data = event.data;
    if (!data || typeof data !== "object" || typeof data.__marvokiPanggil !== "number") return;
    let done;
    const ahead = (parts) => window.postMessage({ __marvokiAwal: data.__marvokiPanggil, parts }, "*");
    try {
      done = await ask(messageOf(data), ahead);
    } catch (err) {
      done = { reply: JSON.stringify({ ok: false, error: text(err) }), parts: null, key: "" };
    }
    window.postMessage({ __marvokiJawab: data.__marvokiPanggil, ...done }, "*");
  });
})();
