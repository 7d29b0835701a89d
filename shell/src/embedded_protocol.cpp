/*
 * Turns a request URI into an asset key, looks up that key and three fallbacks in `assets`, and
 * types the bytes found. The type comes from an .svg suffix first, then from the bytes' leading
 * signature, then from the extension, with text/html as the last resort. Failures become a 500
 * answer carrying their message.
 */
#include "shell/embedded_protocol.h"

#include "shell/utf8.h"

#include <array>
#include <cctype>
#include <stdexcept>

namespace shell {

namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool starts_with(const std::vector<std::uint8_t>& bytes, std::string_view magic) {
  if (bytes.size() < magic.size()) return false;
  for (std::size_t i = 0; i < magic.size(); ++i) {
    if (bytes[i] != static_cast<unsigned char>(magic[i])) return false;
  }
  return true;
}

// Skips a three-byte prefix and leading whitespace, then lowercases at most 14 bytes, the length
// of the longest tag tested, so the match ignores case.
bool looks_like_html(const std::vector<std::uint8_t>& bytes) {
  std::size_t i = 0;
  if (starts_with(bytes, "\xEF\xBB\xBF")) i = 3;
  while (i < bytes.size() && std::isspace(bytes[i])) ++i;
  std::string head;
  for (std::size_t j = i; j < bytes.size() && head.size() < 14; ++j) {
    head += static_cast<char>(std::tolower(bytes[j]));
  }
  return head.rfind("<!doctype html", 0) == 0 || head.rfind("<html", 0) == 0 ||
         head.rfind("<head", 0) == 0 || head.rfind("<body", 0) == 0;
}

// A type by the content's signature, or nothing when it has none that we know.
std::optional<std::string> type_by_signature(const std::vector<std::uint8_t>& bytes) {
  if (starts_with(bytes, "\x89PNG\r\n\x1A\n")) return "image/png";
  if (starts_with(bytes, std::string_view("\x00\x00\x01\x00", 4))) {
    return "image/vnd.microsoft.icon";
  }
  if (starts_with(bytes, "PK\x03\x04")) return "application/zip";
  if (starts_with(bytes, std::string_view("\x00"
                                          "asm",
                                          4)))
    return "application/wasm";
  if (looks_like_html(bytes)) return "text/html";
  return std::nullopt;
}

std::string type_by_extension(std::string_view path) {
  auto dot = path.rfind('.');
  // With no dot the whole path is taken as the extension, so "/docs" finds no row and, like any
  // unlisted or upper-case extension, is served as text/html.
  std::string_view ext = dot == std::string_view::npos ? path : path.substr(dot + 1);
  struct Row {
    std::string_view ext, type;
  };
  static constexpr std::array<Row, 16> kTable{{
      {"css", "text/css"},
      {"less", "text/css"},
      {"sass", "text/css"},
      {"styl", "text/css"},
      {"csv", "text/csv"},
      {"html", "text/html"},
      {"ico", "image/vnd.microsoft.icon"},
      {"js", "text/javascript"},
      {"mjs", "text/javascript"},
      {"json", "application/json"},
      {"jsonld", "application/ld+json"},
      {"mp4", "video/mp4"},
      {"rtf", "application/rtf"},
      {"svg", "image/svg+xml"},
      {"txt", "text/plain"},
      {"bin", "application/octet-stream"},
  }};
  for (const Row& r : kTable) {
    if (r.ext == ext) return std::string(r.type);
  }
  return "text/html";
}

}  // namespace

std::string percent_decode_lossy(std::string_view text) {
  std::string raw;
  raw.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // An escape needs two hex digits after '%'; a malformed or cut-off one, as in "%zz" or a
    // trailing "%4", is copied as it stands. Example: "a%20b" gives "a b".
    if (text[i] == '%' && i + 2 < text.size()) {
      int h = hex_value(text[i + 1]), l = hex_value(text[i + 2]);
      if (h >= 0 && l >= 0) {
        raw += static_cast<char>(h * 16 + l);
        i += 2;
        continue;
      }
    }
    raw += text[i];
  }
  return utf8_lossy(raw);
}

std::string embedded_request_key(std::string_view uri, std::string_view origin) {
  std::string_view path = uri.substr(0, uri.find_first_of("?#"));
  if (path.rfind(origin, 0) == 0) path.remove_prefix(origin.size());
  if (!path.empty() && path.back() == '/') path.remove_suffix(1);
  std::string decoded = percent_decode_lossy(path);
  if (decoded.empty()) return "/index.html";
  if (decoded.front() == '/') decoded.erase(0, 1);
  return "/" + decoded;
}

std::string embedded_content_type(std::string_view path, const std::vector<std::uint8_t>& bytes) {
  if (path.size() >= 4 && path.substr(path.size() - 4) == ".svg") return "image/svg+xml";
  if (auto t = type_by_signature(bytes)) return *t;
  return type_by_extension(path);
}

ProtocolAnswer answer_embedded(const Assets& assets, std::string_view uri,
                               std::string_view origin) {
  const std::string key = embedded_request_key(uri, origin);
  ProtocolAnswer answer;
  try {
    // Tried in order; for key "/docs": "/docs", "/docs.html", "/docs/index.html", then
    // "/index.html", so a path with no asset of its own gets the index page. The type is judged by
    // the candidate found, not by the key.
    for (const std::string& candidate :
         {key, key + ".html", key + "/index.html", std::string("/index.html")}) {
      if (auto bytes = assets.get(candidate)) {
        answer.content_type = embedded_content_type(candidate, *bytes);
        answer.body = std::move(*bytes);
        return answer;
      }
    }
    throw std::runtime_error("asset not found: " + key);
  } catch (const std::exception& e) {
    // Any std::exception, from assets.get or the not-found case above, becomes a 500 with its
    // message as a plain-text body.
    answer.status = 500;
    answer.content_type = "text/plain";
    std::string_view what = e.what();
    answer.body.assign(what.begin(), what.end());
    return answer;
  }
}

}  // namespace shell
