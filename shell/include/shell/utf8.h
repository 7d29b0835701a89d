#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace shell {

// The UTF-8 sequence at the front of some bytes (not empty): its length in bytes and whether it
// is well formed. One that is not spans its maximal ill-formed subpart (at least one byte).
struct Utf8Sequence {
  std::size_t length;
  bool well_formed;
};
Utf8Sequence utf8_front(std::string_view bytes);

// The text decoded as UTF-8 with every ill-formed sequence replaced by U+FFFD (one replacement
// per maximal ill-formed subpart, as the Encoding standard decodes).
std::string utf8_lossy(std::string_view bytes);

// True when the text is well-formed UTF-8.
bool is_utf8(std::string_view bytes);

}  // namespace shell
