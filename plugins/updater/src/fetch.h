#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace shell {
class CurlLoop;
}  // namespace shell

namespace marvoki::plugins::updater {

struct FetchOptions {
  std::string_view trusted_roots;           // PEM text of the root certificates
  std::size_t max_bytes = 0;                // larger bodies fail the fetch
  std::chrono::milliseconds time_limit{0};  // for the whole transfer; 0: none
  // A transfer slower than min_rate bytes per second for slow_for fails.
  long min_rate = 1;
  std::chrono::seconds slow_for{60};
};

struct FetchResult {
  bool ok = false;  // a complete answer arrived (of any status)
  long status = 0;
  std::string error;  // why not, when !ok
};

using FetchSink = std::function<bool(const char* data, std::size_t size)>;
using FetchDone = std::function<void(FetchResult)>;

// One HTTPS GET (redirects to https only) on `loop`. Every chunk of the final answer's body goes to
// sink, which returns false to stop the transfer; then done gets the result. Both run on the
// loop's thread (done on the caller's when the transfer cannot even start), done at most once:
// when the loop stops first, both are dropped uncalled. Neither may block.
void https_get(shell::CurlLoop& loop, const std::string& url, const FetchOptions& options,
               FetchSink sink, FetchDone done);

}  // namespace marvoki::plugins::updater
