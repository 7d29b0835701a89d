#pragma once
#include <cstddef>
#include <string_view>

namespace marvoki::api {

// True when the text is one JSON value (RFC 8259; blanks around it allowed) that opens at most
// max_depth levels of arrays and objects: well-formed UTF-8, no lone surrogate escape, nothing
// after the value. Reads the text once, front to back, and keeps nothing of it, so a reply body
// can be passed on as it came.
bool is_json_text(std::string_view text, std::size_t max_depth);

}  // namespace marvoki::api
