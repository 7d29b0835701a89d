/*
 * Checks JSON text from outside before nlohmann parses it. Text holding a NUL byte or nesting past
 * the limit is refused with a reason, and a parse error comes back as a reason rather than an
 * exception.
 */
#include "shell/json_input.h"

namespace shell {

bool json_nests_deeper_than(std::string_view text, std::size_t max_depth) {
  std::size_t depth = 0;
  bool in_string = false;
  bool escaped = false;
  for (char c : text) {
    if (in_string) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        in_string = false;
      }
      continue;
    }
    if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      // Only brackets outside strings count. With max_depth 2, "[[[" returns true at the third
      // '['. Stray closers at depth 0 are ignored and left for the parser to reject.
      if (++depth > max_depth) return true;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return false;
}

std::optional<Json> parse_json_input(std::string_view text, std::string* why) {
  auto refuse = [why](const char* reason) -> std::optional<Json> {
    if (why) *why = reason;
    return std::nullopt;
  };
  if (text.find('\0') != std::string_view::npos) return refuse("it holds a NUL byte");
  if (json_nests_deeper_than(text)) return refuse("it nests deeper than 128 levels");
  try {
    return Json::parse(text);
  } catch (const Json::exception& e) {
    // "[json.exception.parse_error.101] parse error at line 1, column 2: ..." without its tag.
    std::string what = e.what();
    auto tag_end = what.find("] ");
    // When the message has no "] ", the whole text is kept as the reason.
    if (why) *why = tag_end == std::string::npos ? what : what.substr(tag_end + 2);
    return std::nullopt;
  }
}

}  // namespace shell
