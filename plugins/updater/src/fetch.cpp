/*
 * Runs an HTTPS GET on a shared curl loop, streams the final answer's body into the caller's sink
 * and reports once through a done callback. https_get builds a Fetch holding the easy handle, the
 * limits and the callbacks, configures it in set_up, and hands it to the loop. The completion
 * lambda keeps the Fetch alive through its shared_ptr until result_of turns the curl code, the
 * size flag and the error buffer into a FetchResult.
 */
#include "fetch.h"

#include <curl/curl.h>

#include <memory>

#include "shell/curl_loop.h"

namespace marvoki::plugins::updater {

namespace {
constexpr long kConnectTimeoutSeconds = 30;
constexpr long kMaxRedirects = 5;

struct Fetch {
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle{curl_easy_init(), curl_easy_cleanup};
  std::size_t max_bytes = 0;
  FetchSink sink;
  FetchDone done;
  std::size_t received = 0;
  bool too_large = false;
  char error[CURL_ERROR_SIZE] = {};
};

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto* f = static_cast<Fetch*>(user);
  std::size_t n = size * count;
  // Only the final answer's body counts; redirect bodies are skipped.
  long status = 0;
  curl_easy_getinfo(f->handle.get(), CURLINFO_RESPONSE_CODE, &status);
  // Returning n accepts bodies outside 2xx, such as redirects, without passing them to the sink or
  // counting them.
  if (status < 200 || status >= 300) return n;
  f->received += n;
  // A max_bytes of 0 means no limit. Returning 0 makes curl stop with a write error, and too_large
  // lets result_of report the size instead.
  if (f->max_bytes && f->received > f->max_bytes) {
    f->too_large = true;
    return 0;
  }
  try {
    // A sink answering false or throwing stops the transfer the same way.
    return f->sink(data, n) ? n : 0;
  } catch (...) {
    return 0;
  }
}

bool set_up(Fetch& f, const std::string& url, const FetchOptions& options) {
  CURL* h = f.handle.get();
  bool ok = true;
  auto set = [&ok](CURLcode rc) { ok = ok && rc == CURLE_OK; };
  // CURL_BLOB_COPY makes curl copy the roots, so this local blob may go out of scope once set_up
  // returns.
  curl_blob roots{const_cast<char*>(options.trusted_roots.data()), options.trusted_roots.size(),
                  CURL_BLOB_COPY};
  set(curl_easy_setopt(h, CURLOPT_URL, url.c_str()));
  set(curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https"));
  set(curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https"));
  set(curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L));
  set(curl_easy_setopt(h, CURLOPT_MAXREDIRS, kMaxRedirects));
  set(curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L));
  set(curl_easy_setopt(h, CURLOPT_CAINFO_BLOB, &roots));
  set(curl_easy_setopt(h, CURLOPT_CAPATH, nullptr));
  set(curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L));
  set(curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L));
  set(curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds));
  set(curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, options.min_rate));
  set(curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, static_cast<long>(options.slow_for.count())));
  // A time_limit of zero or less sets no overall timeout; the low-speed limits still apply.
  if (options.time_limit.count() > 0) {
    set(curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(options.time_limit.count())));
  }
  set(curl_easy_setopt(h, CURLOPT_USERAGENT, "marvoki-updater"));
  set(curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, on_body));
  set(curl_easy_setopt(h, CURLOPT_WRITEDATA, &f));
  set(curl_easy_setopt(h, CURLOPT_ERRORBUFFER, f.error));
  return ok;
}

FetchResult result_of(Fetch& f, CURLcode rc) {
  FetchResult result;
  curl_easy_getinfo(f.handle.get(), CURLINFO_RESPONSE_CODE, &result.status);
  if (f.too_large) {
    result.error = "the answer is too large";
  } else if (rc != CURLE_OK) {
    result.error = f.error[0] ? f.error : curl_easy_strerror(rc);
  } else {
    result.ok = true;
  }
  return result;
}
}  // namespace

void https_get(shell::CurlLoop& loop, const std::string& url, const FetchOptions& options,
               FetchSink sink, FetchDone done) {
  auto f = std::make_shared<Fetch>();
  f->max_bytes = options.max_bytes;
  f->sink = std::move(sink);
  if (!f->handle || !set_up(*f, url, options)) {
    // On this path done is called before https_get returns, not from the loop.
    done(FetchResult{false, 0, "the HTTP client cannot start"});
    return;
  }
  f->done = std::move(done);
  loop.add(f->handle.get(), [f](CURLcode rc) {
    // done is moved out of the Fetch before it is called, so the Fetch no longer holds it.
    FetchDone finish = std::move(f->done);
    finish(result_of(*f, rc));
  });
}

}  // namespace marvoki::plugins::updater
