// Isolated world: relays the page's messages to the host's message handler and posts the answers
// back. Only messages the top window posted to itself are taken.
//
// Bytes travel beside a call's JSON text, never as numbers in it, and never through this world:
// a value passed from here to the page's world is copied several times over. The page's world
// asks for upload tokens ({reserve: [size, ...]}), puts its bytes to the app scheme under them and
// then makes its call naming the tokens ({cmd, args, bytes: {key: token}}). An answer whose bytes
// wait in parts comes from the host as {answer, bytes: [token, ...], sizes, key}; the page's world
// gets the tokens and sizes of the parts beside the answer and fetches the parts itself.
(() => {
  const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.marvoki;
  if (!handler) return;
  const text = (err) => String((err && err.message) || err);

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

  const relay = async (data) => {
    const answer = await handler.postMessage(messageOf(data));
    if (!answer || typeof answer !== "object") return { reply: String(answer), parts: null, key: "" };
    const tokens = Array.from(answer.bytes || [], String);
    const sizes = Array.from(answer.sizes || [], Number);
    return { reply: String(answer.answer), parts: { tokens, sizes }, key: String(answer.key || "") };
  };

  window.addEventListener("message", async (event) => {
    if (event.source !== window) return;
    const data = event.data;
    if (!data || typeof data !== "object" || typeof data.__marvokiPanggil !== "number") return;
    let done;
    try {
      done = await relay(data);
    } catch (err) {
      done = { reply: JSON.stringify({ ok: false, error: text(err) }), parts: null, key: "" };
    }
    window.postMessage({ __marvokiJawab: data.__marvokiPanggil, ...done }, "*");
  });
})();
