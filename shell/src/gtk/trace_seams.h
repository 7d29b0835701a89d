#pragma once
// End-to-end builds only: a trace of what reaches the page and the host, for finding where a tap
// went on a loaded machine. With MARVOKI_E2E_TRACE naming a file, every pointer press, release and
// click that reaches the page's document (where it landed, on what, and whether the browser made
// it), every change of the page's path and size, every bridge call as it arrives and every answer
// as the host hands it on are written there, one line each, after the wall-clock time in
// milliseconds.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <string>
#include <string_view>

namespace shell::gtk::trace {

inline constexpr const char* kHandler = "marvokiTrace";

// Capture listeners on the window, so that a handler that stops an event cannot hide it, and the
// history calls by which the router moves.
inline constexpr const char* kPageScript = R"JS((() => {
  const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.marvokiTrace;
  if (!handler) return;
  const post = (line) => { try { handler.postMessage(line); } catch {} };
  const name = (el) => {
    if (!(el instanceof Element)) return String(el && el.nodeName);
    const text = (el.closest("button,a,label") || el).textContent || "";
    const data = Array.from(el.attributes).filter((a) => a.name.startsWith("data-")).map((a) => `${a.name}=${a.value}`);
    return `${el.tagName.toLowerCase()}${data.length ? "[" + data.join(",") + "]" : ""} "${text.trim().slice(0, 40)}"`;
  };
  const box = (el) => {
    if (!(el instanceof Element)) return "";
    const r = el.getBoundingClientRect();
    return `${Math.round(r.x)},${Math.round(r.y)} ${Math.round(r.width)}x${Math.round(r.height)}`;
  };
  for (const type of ["pointerdown", "mousedown", "mouseup", "click"]) {
    window.addEventListener(type, (e) => {
      const at = document.elementFromPoint(e.clientX, e.clientY);
      post(`${type} ${Math.round(e.clientX)},${Math.round(e.clientY)} ${e.isTrusted ? "trusted" : "script"} ` +
           `target=${name(e.target)} [${box(e.target)}] at-point=${at === e.target ? "same" : name(at)}`);
    }, true);
  }
  for (const method of ["pushState", "replaceState"]) {
    const original = history[method].bind(history);
    history[method] = (...args) => {
      const result = original(...args);
      post(`path ${location.pathname}${location.search} (${method})`);
      return result;
    };
  }
  window.addEventListener("resize", () => post(`resize ${innerWidth}x${innerHeight}`));
  window.addEventListener("popstate", () => post(`path ${location.pathname}${location.search} (popstate)`));
  post(`page ${location.pathname} ${innerWidth}x${innerHeight}`);
})();)JS";

// The file of the trace, or null when none is asked for.
inline std::FILE* file() {
  static std::FILE* f = [] {
    const char* path = std::getenv("MARVOKI_E2E_TRACE");
    return path && *path ? std::fopen(path, "a") : nullptr;
  }();
  return f;
}

inline bool on() {
  return file() != nullptr;
}

// One line, from any thread.
inline void line(std::string_view text) {
  std::FILE* f = file();
  if (!f) return;
  static std::mutex lock;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  long long ms = static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
  std::lock_guard guard(lock);
  std::fprintf(f, "%lld host %.*s\n", ms, static_cast<int>(text.size()), text.data());
  std::fflush(f);
}

}  // namespace shell::gtk::trace
