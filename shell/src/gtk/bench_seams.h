#pragma once
// The start-up benchmark's probes (end-to-end builds only, and the benchmark's own floor
// program): a page script that reports the first paint of the login page to a message handler.
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace shell::gtk::bench {

inline constexpr const char* kPaintHandler = "marvokiBench";

// The bridge benchmark's peer: a message handler of the page's world that replies at once, in the
// handler, with the value it was sent (the web view's own round trip from the page to the host).
inline constexpr const char* kEchoHandler = "marvokiEcho";

// Reports once, after the frame that first shows the login page's title has been painted: the
// title is seen as the page is built, the next animation frame comes before that paint and the
// one after it once the frame is on screen.
inline constexpr const char* kFirstPaintScript = R"JS((() => {
  const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.marvokiBench;
  if (!handler) return;
  let seen = false;
  const look = () => {
    if (seen) return;
    const title = document.querySelector("h1");
    if (!title || title.textContent !== "Masuk") return;
    seen = true;
    requestAnimationFrame(() => requestAnimationFrame(() => handler.postMessage("paint")));
  };
  new MutationObserver(look).observe(document, { childList: true, subtree: true, characterData: true });
})();)JS";

// Writes the wall-clock time in nanoseconds to the file named by the environment variable
// `variable`, the first time it is called for it.
inline void note_time(const char* variable, bool& noted) {
  const char* file = std::getenv(variable);
  if (noted || !file || !*file) return;
  noted = true;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  if (FILE* f = std::fopen(file, "w")) {
    std::fprintf(f, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fclose(f);
  }
}

}  // namespace shell::gtk::bench
