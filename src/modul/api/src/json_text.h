#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace marvoki::api {

// An object whose member names do not come in ascending order of their decoded text, or repeat.
struct UnorderedObject {
  std::uint32_t start;  // the position of its '{'
  std::uint32_t more;   // how many members it has after the first
};

struct JsonTextCheck {
  bool valid = false;
  // When valid: the objects whose names are out of order, in the order in which they end. Empty
  // when every object's names already come in ascending order (the usual reply).
  std::vector<UnorderedObject> unordered;
};

// Checks that the text is one JSON value (RFC 8259; blanks around it allowed) that opens at most
// max_depth levels of arrays and objects: well-formed UTF-8, no lone surrogate escape, nothing
// after the value. Reads the text once, front to back, and keeps nothing of it but the objects
// out of order, so a reply body whose names come in order can be passed on as it came. A text of
// 4 GiB or more is not read (a reply body is far smaller).
JsonTextCheck check_json_text(std::string_view text, std::size_t max_depth);

}  // namespace marvoki::api
