#pragma once
#include <string>
#include <string_view>

namespace shell::acl {

// The text with every invalid UTF-8 sequence replaced by U+FFFD.
std::string utf8_lossy(std::string_view text);

// True when the text is valid UTF-8.
inline bool is_utf8(std::string_view text) {
  return utf8_lossy(text) == text;
}

}  // namespace shell::acl
