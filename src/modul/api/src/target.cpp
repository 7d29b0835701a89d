/*
 * Parses and compares URLs through libcurl's URL API: the call's target from base address plus
 * path, a redirect's Location read against the URL it answered, and origin and https checks built
 * on the scheme, host and port each parse yields. Every parse goes through parse() with the same
 * flags, and each handle is freed by its owning unique_ptr.
 */
#include "target.h"

#include <curl/curl.h>

#include <strings.h>
#include <memory>

namespace marvoki::api {

namespace {

using UrlHandle = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;

struct Origin {
  std::string scheme, host, port;
};

std::optional<std::string> part(CURLU* url, CURLUPart which, unsigned flags = 0) {
  char* text = nullptr;
  if (curl_url_get(url, which, &text, flags) != CURLUE_OK || !text) return std::nullopt;
  std::string value(text);
  curl_free(text);
  return value;
}

std::optional<Origin> origin_of(CURLU* url) {
  auto scheme = part(url, CURLUPART_SCHEME);
  auto host = part(url, CURLUPART_HOST);
  auto port = part(url, CURLUPART_PORT, CURLU_DEFAULT_PORT);
  if (!scheme || !host || !port) return std::nullopt;
  return Origin{*scheme, *host, *port};
}

bool same_origin(const Origin& a, const Origin& b) {
  return strcasecmp(a.scheme.c_str(), b.scheme.c_str()) == 0 &&
         strcasecmp(a.host.c_str(), b.host.c_str()) == 0 && a.port == b.port;
}

// Spaces are written as %20, as a browser's URL parser would.
constexpr unsigned kParseFlags = CURLU_ALLOW_SPACE | CURLU_URLENCODE;

UrlHandle parse(const std::string& text) {
  UrlHandle url(curl_url(), curl_url_cleanup);
  if (!url || curl_url_set(url.get(), CURLUPART_URL, text.c_str(), kParseFlags) != CURLUE_OK) {
    // A failed parse yields a null handle, the only failure sign callers test.
    return UrlHandle(nullptr, curl_url_cleanup);
  }
  return url;
}

std::optional<Origin> origin_of(const std::string& text) {
  UrlHandle url = parse(text);
  if (!url) return std::nullopt;
  return origin_of(url.get());
}

}  // namespace

std::optional<std::string> target_url(std::string_view base_url, std::string_view alamat) {
  if (alamat.empty() || alamat.front() != '/') return std::nullopt;
  UrlHandle base = parse(std::string(base_url));
  UrlHandle full = parse(std::string(base_url) + std::string(alamat));
  if (!base || !full) return std::nullopt;
  auto base_origin = origin_of(base.get());
  auto full_origin = origin_of(full.get());
  if (!base_origin || !full_origin || !same_origin(*base_origin, *full_origin)) return std::nullopt;
  return part(full.get(), CURLUPART_URL);
}

std::optional<std::string> resolve_location(const std::string& from, std::string_view location) {
  std::string text(location);
  // An embedded NUL would cut the C string libcurl reads, so such a value is refused rather than
  // read shortened.
  if (text.empty() || text.find('\0') != std::string::npos) return std::nullopt;
  UrlHandle url = parse(from);
  // Setting a URL on a parsed one reads it relative to that one.
  if (!url || curl_url_set(url.get(), CURLUPART_URL, text.c_str(), kParseFlags) != CURLUE_OK) {
    return std::nullopt;
  }
  return part(url.get(), CURLUPART_URL);
}

bool same_origin(const std::string& a, const std::string& b) {
  auto first = origin_of(a);
  auto second = origin_of(b);
  return first && second && same_origin(*first, *second);
}

bool is_https(const std::string& url) {
  auto origin = origin_of(url);
  return origin && strcasecmp(origin->scheme.c_str(), "https") == 0;
}

}  // namespace marvoki::api
