#pragma once
#include <cstddef>
#include <string_view>

namespace shell {

// True when the JSON text nests arrays and objects deeper than max_depth (strings are skipped).
// Checked before parsing text from outside, so that no input can exhaust the stack.
bool json_nests_deeper_than(std::string_view text, std::size_t max_depth);

}  // namespace shell
