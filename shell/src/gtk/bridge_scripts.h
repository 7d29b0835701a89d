#pragma once
// Scripts the bridge places in the top frame at document start.

namespace shell::gtk {

// Isolated world: relays the page's calls to the host's message handler and posts the answers
// back. Only messages the top window posted to itself are taken.
inline constexpr const char* kRelayScript = R"JS((() => {
  const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.marvoki;
  if (!handler) return;
  window.addEventListener("message", async (event) => {
    if (event.source !== window) return;
    const data = event.data;
    if (!data || typeof data !== "object" || typeof data.__marvokiPanggil !== "number") return;
    let reply;
    try {
      reply = await handler.postMessage({
        cmd: String(data.cmd),
        args: typeof data.args === "string" ? data.args : "{}",
        origin: location.origin,
      });
    } catch (err) {
      reply = JSON.stringify({ ok: false, error: String((err && err.message) || err) });
    }
    window.postMessage({ __marvokiJawab: data.__marvokiPanggil, reply: String(reply) }, "*");
  });
})();)JS";

// Page world: the page's view of the host, window.__MARVOKI__. Replaced values (os facts and
// settings) are added by a later script.
inline constexpr const char* kPageScript = R"JS((() => {
  if (window.__MARVOKI__) return;
  const pending = new Map();
  const listeners = new Map();
  let nextCall = 1;
  let nextListener = 1;
  window.addEventListener("message", (event) => {
    if (event.source !== window) return;
    const data = event.data;
    if (!data || typeof data !== "object" || typeof data.__marvokiJawab !== "number") return;
    const call = pending.get(data.__marvokiJawab);
    if (!call) return;
    pending.delete(data.__marvokiJawab);
    let answer;
    try {
      answer = JSON.parse(data.reply);
    } catch {
      answer = { ok: false, error: "the host sent an unreadable answer" };
    }
    if (answer.ok) call.resolve(answer.value);
    else call.reject(new Error(String(answer.error)));
  });
  const invoke = (cmd, args) =>
    new Promise((resolve, reject) => {
      const id = nextCall++;
      pending.set(id, { resolve, reject });
      let text;
      try {
        text = JSON.stringify(args === undefined ? {} : args);
      } catch (err) {
        pending.delete(id);
        reject(err);
        return;
      }
      window.postMessage({ __marvokiPanggil: id, cmd: String(cmd), args: text }, "*");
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
})();)JS";

// Delivers one host event; called in the page world with the arguments e and p (JSON text).
inline constexpr const char* kDeliverEvent =
    "if (window.__MARVOKI__) window.__MARVOKI__.__deliver(e, p);";

}  // namespace shell::gtk
