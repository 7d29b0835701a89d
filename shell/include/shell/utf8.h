#pragma once
#include <string>
#include <string_view>

namespace shell {

// The text decoded as UTF-8 with every ill-formed sequence replaced by U+FFFD (one replacement
// per maximal ill-formed subpart, as the Encoding standard decodes).
std::string utf8_lossy(std::string_view bytes);

// True when the text is well-formed UTF-8.
bool is_utf8(std::string_view bytes);

}  // namespace shell
