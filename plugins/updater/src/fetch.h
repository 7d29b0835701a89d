#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace marvoki::plugins::updater {

struct FetchOptions {
  std::string_view trusted_roots;         // PEM text of the root certificates
  std::size_t max_bytes = 0;              // larger bodies fail the fetch
  std::chrono::seconds total_timeout{0};  // 0: none (the stall limit still applies)
};

struct FetchResult {
  bool ok = false;  // a complete answer arrived (of any status)
  long status = 0;
  std::string error;  // why not, when !ok
};

// One HTTPS GET (redirects to https only); every chunk of the body goes to sink, which returns
// false to stop the transfer.
FetchResult https_get(const std::string& url, const FetchOptions& options,
                      const std::function<bool(const char* data, std::size_t size)>& sink);

}  // namespace marvoki::plugins::updater
