/*
 * Serves files from disk for the asset protocol. The URI loses its query, fragment and origin and
 * is percent-decoded into an absolute path. allowed_path then checks that path against the scope,
 * and the file is read whole if it is a regular file of at most 64 MiB. The content type comes
 * from magic bytes for the cache's extensionless pictures, and otherwise from the embedded table.
 */
#include "local_file_protocol.h"

#include <fstream>
#include <iterator>

#include "shell/scope.h"

namespace shell {

namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;

bool starts_with(const std::vector<std::uint8_t>& b, std::string_view magic, std::size_t at = 0) {
  if (b.size() < at + magic.size()) return false;
  for (std::size_t i = 0; i < magic.size(); ++i) {
    if (b[at + i] != static_cast<unsigned char>(magic[i])) return false;
  }
  return true;
}

// Pictures of the cache carry no extension: tell them by their first bytes.
std::string local_content_type(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  if (starts_with(bytes, "\xFF\xD8\xFF")) return "image/jpeg";
  if (starts_with(bytes, "GIF8")) return "image/gif";
  // WebP is "RIFF", then a four-byte size, then "WEBP" at offset 8.
  if (starts_with(bytes, "RIFF") && starts_with(bytes, "WEBP", 8)) return "image/webp";
  std::string type = embedded_content_type(path.string(), bytes);
  // The embedded table falls back to text/html; a local file of unknown kind is just bytes.
  if (type == "text/html" && path.extension() != ".html") return "application/octet-stream";
  return type;
}

ProtocolAnswer text_answer(int status, std::string_view text) {
  ProtocolAnswer a;
  a.status = status;
  a.content_type = "text/plain";
  a.body.assign(text.begin(), text.end());
  return a;
}

}  // namespace

ProtocolAnswer answer_local_file(const Paths& paths, const acl::Scope& scope, std::string_view uri,
                                 std::string_view origin) {
  std::string_view rest = uri.substr(0, uri.find_first_of("?#"));
  if (rest.rfind(origin, 0) != 0) return text_answer(403, "forbidden");
  rest.remove_prefix(origin.size());
  fs::path requested(percent_decode_lossy(rest));
  if (!requested.is_absolute()) return text_answer(403, "forbidden");

  // Whether a missing file would pass decides between "not found" and "forbidden".
  std::optional<fs::path> allowed = allowed_path(scope, paths, requested);
  if (!allowed) return text_answer(403, "forbidden");
  const fs::path& resolved = *allowed;
  std::error_code ec;
  if (!fs::is_regular_file(resolved, ec)) return text_answer(404, "not found");
  // When the size cannot be read, ec is set and file_size returns the largest uintmax_t, which
  // also fails the limit.
  if (fs::file_size(resolved, ec) > kMaxFileBytes || ec) return text_answer(403, "too large");

  std::ifstream in(resolved, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  // A read that failed before reaching end of file is reported as not found.
  if (!in.good() && !in.eof()) return text_answer(404, "not found");
  ProtocolAnswer a;
  a.content_type = local_content_type(resolved, bytes);
  a.body = std::move(bytes);
  return a;
}

}  // namespace shell
