#pragma once
#include <chrono>
#include <cstddef>
#include <deque>

namespace shell {

// Whether the window loads its page again after the web view's page process ended unasked (it
// crashed, or went over its memory limit): a window whose page is gone shows nothing and takes no
// input. A page that keeps ending is not loaded again and again: at most `kMost` times within
// `kWithin`.
class PageReloads {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::size_t kMost = 3;
  static constexpr std::chrono::seconds kWithin{60};

  // True when the page is to be loaded again now; counts it.
  bool take(Clock::time_point now);

 private:
  std::deque<Clock::time_point> taken_;
};

}  // namespace shell
