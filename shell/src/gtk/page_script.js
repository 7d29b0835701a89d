// Page world: the page's view of the host, window.__MARVOKI__. Replaced values (os facts and
// settings) are added by a later script.
//
// A Uint8Array or ArrayBuffer at the top level of a call's arguments travels as bytes beside the
// JSON text of the others; an answer's bytes come back the same way and are put where they
// belong as a Uint8Array over the buffer the relay fetched: the list of their byte values, held
// once, never copied into numbers.
(() => {
  if (window.__MARVOKI__) return;
  const pending = new Map();
  const listeners = new Map();
  let nextCall = 1;
  let nextListener = 1;

  const answerOf = (data) => {
    let answer;
    try {
      answer = JSON.parse(data.reply);
    } catch {
      return { ok: false, error: "the host sent an unreadable answer" };
    }
    if (answer && answer.ok && data.bytes instanceof ArrayBuffer) {
      const bytes = new Uint8Array(data.bytes);
      if (!data.key) answer.value = bytes;
      else if (answer.value && typeof answer.value === "object") answer.value[data.key] = bytes;
    }
    return answer || { ok: false, error: "the host sent an unreadable answer" };
  };

  window.addEventListener("message", (event) => {
    if (event.source !== window) return;
    const data = event.data;
    if (!data || typeof data !== "object" || typeof data.__marvokiJawab !== "number") return;
    const call = pending.get(data.__marvokiJawab);
    if (!call) return;
    pending.delete(data.__marvokiJawab);
    const answer = answerOf(data);
    if (answer.ok) call.resolve(answer.value);
    else call.reject(new Error(String(answer.error)));
  });

  // The arguments as JSON text, with their top-level bytes taken out as ArrayBuffers of their own.
  const split = (args) => {
    const bytes = {};
    if (!args || typeof args !== "object" || Array.isArray(args)) return { text: JSON.stringify(args), bytes };
    let rest = args;
    for (const key of Object.keys(args)) {
      const v = args[key];
      if (!(v instanceof Uint8Array) && !(v instanceof ArrayBuffer)) continue;
      if (rest === args) rest = { ...args };
      bytes[key] = v instanceof ArrayBuffer ? v.slice(0) : v.buffer.slice(v.byteOffset, v.byteOffset + v.byteLength);
      delete rest[key];
    }
    return { text: JSON.stringify(rest), bytes };
  };

  const invoke = (cmd, args) =>
    new Promise((resolve, reject) => {
      const id = nextCall++;
      pending.set(id, { resolve, reject });
      let message;
      try {
        message = split(args === undefined ? {} : args);
      } catch (err) {
        pending.delete(id);
        reject(err);
        return;
      }
      window.postMessage({ __marvokiPanggil: id, cmd: String(cmd), args: message.text, bytes: message.bytes }, "*",
                         Object.values(message.bytes));
    });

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
