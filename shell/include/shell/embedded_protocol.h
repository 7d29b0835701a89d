#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/assets.h"

namespace shell {

// What the protocol of embedded files answers for one request.
struct ProtocolAnswer {
  int status = 200;
  std::string content_type;
  std::vector<std::uint8_t> body;
};

// The lookup path of a request address: query and fragment dropped, the origin dropped, one
// trailing "/" dropped, percent-decoded (invalid UTF-8 replaced), "index.html" when empty.
// The result is a key with one leading "/".
std::string embedded_request_key(std::string_view uri, std::string_view origin);

// Content type of a file by its path and its first bytes.
std::string embedded_content_type(std::string_view path, const std::vector<std::uint8_t>& bytes);

// Answers one request: the file itself, then path + ".html", path + "/index.html", then
// "/index.html"; status 500 text/plain when nothing is found or the stored stream is damaged.
ProtocolAnswer answer_embedded(const Assets& assets, std::string_view uri, std::string_view origin);

// Percent-decodes text; invalid UTF-8 in the result is replaced by U+FFFD.
std::string percent_decode_lossy(std::string_view text);

}  // namespace shell
