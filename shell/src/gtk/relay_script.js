// Isolated world: relays the page's calls to the host's message handler and posts the answers
// back. Only messages the top window posted to itself are taken.
//
// Bytes travel beside a call's JSON text, never as numbers in it. The host hands out one token
// for each byte argument, the relay puts the bytes to the app scheme under it and then makes the
// call naming the tokens. An answer whose bytes wait under a token comes as {answer, bytes, key};
// the relay fetches them and hands them to the page world as an ArrayBuffer beside the answer.
(() => {
  const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.marvoki;
  if (!handler) return;
  const BYTES = "app://localhost/__marvoki/bytes/";
  const text = (err) => String((err && err.message) || err);

  const put = async (parts) => {
    const grant = JSON.parse(String(await handler.postMessage({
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
    const answer = await handler.postMessage(message);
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
