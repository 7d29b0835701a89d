#include "fetch.h"

#include <curl/curl.h>

#include <memory>

namespace marvoki::plugins::updater {

namespace {
constexpr long kConnectTimeoutSeconds = 30;
constexpr long kStallSeconds = 60;
constexpr long kMaxRedirects = 5;

struct Transfer {
  const FetchOptions* options;
  const std::function<bool(const char*, std::size_t)>* sink;
  std::size_t received = 0;
  bool too_large = false;
  long status = 0;
  CURL* handle = nullptr;
};

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  std::size_t n = size * count;
  // Only the final answer's body counts; redirect bodies are skipped.
  long status = 0;
  curl_easy_getinfo(t->handle, CURLINFO_RESPONSE_CODE, &status);
  if (status < 200 || status >= 300) return n;
  t->received += n;
  if (t->options->max_bytes && t->received > t->options->max_bytes) {
    t->too_large = true;
    return 0;
  }
  return (*t->sink)(data, n) ? n : 0;
}
}  // namespace

FetchResult https_get(const std::string& url, const FetchOptions& options,
                      const std::function<bool(const char*, std::size_t)>& sink) {
  FetchResult result;
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(), curl_easy_cleanup);
  if (!handle) {
    result.error = "the HTTP client cannot start";
    return result;
  }
  CURL* h = handle.get();
  Transfer t{&options, &sink, 0, false, 0, h};
  curl_blob roots{const_cast<char*>(options.trusted_roots.data()), options.trusted_roots.size(),
                  CURL_BLOB_NOCOPY};
  char error[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(h, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_CAINFO_BLOB, &roots);
  curl_easy_setopt(h, CURLOPT_CAPATH, nullptr);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
  if (options.total_timeout.count() > 0) {
    curl_easy_setopt(h, CURLOPT_TIMEOUT, static_cast<long>(options.total_timeout.count()));
  }
  curl_easy_setopt(h, CURLOPT_USERAGENT, "marvoki-updater");
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error);
  CURLcode rc = curl_easy_perform(h);
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &result.status);
  if (t.too_large) {
    result.error = "the answer is too large";
  } else if (rc != CURLE_OK) {
    result.error = error[0] ? error : curl_easy_strerror(rc);
  } else {
    result.ok = true;
  }
  return result;
}

}  // namespace marvoki::plugins::updater
