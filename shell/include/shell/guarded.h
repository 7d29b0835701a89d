#pragma once
// Work at a border that no exception may cross: a callback of GLib or WebKit (their C frames
// cannot pass one on) and a destructor (one that leaves it ends the process). What the work
// throws is caught there and its reason handed to a fallback, which answers or finishes what
// the work could not.
#include <utility>

namespace shell {

// The reason of the exception being handled, as a text for the page: what() of a
// std::exception, and plain words for memory that could not be had and for anything else. Only
// inside a handler; the text lives as long as the exception.
const char* failure_reason() noexcept;

// Runs `work`; when it throws, runs `failed(reason)` (failure_reason()), and when that throws as
// well, nothing more can be done: nothing leaves either way.
template <class Work, class Failed>
void guarded(Work&& work, Failed&& failed) noexcept {
  try {
    std::forward<Work>(work)();
  } catch (...) {
    try {
      std::forward<Failed>(failed)(failure_reason());
    } catch (...) {
    }
  }
}

}  // namespace shell
