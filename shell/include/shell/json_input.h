#pragma once
// JSON that enters the host from outside (page arguments, server replies, files): read with a
// bound on its nesting, so that no value the host holds costs more stack than it has when it is
// copied, compared or written out again.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "shell/json.h"

namespace shell {

// The deepest nesting of arrays and objects taken from outside: a text may open 128 levels.
inline constexpr std::size_t kMaxJsonDepth = 128;

// True when the JSON text nests arrays and objects deeper than max_depth (strings are skipped).
bool json_nests_deeper_than(std::string_view text, std::size_t max_depth = kMaxJsonDepth);

// The value of a JSON text from outside. Nothing when the text is not one JSON value, holds a NUL
// byte (the parser would stop there and drop the rest unseen) or nests deeper than
// kMaxJsonDepth; `why` then says which (for a syntax error, the parser's words).
std::optional<Json> parse_json_input(std::string_view text, std::string* why = nullptr);

}  // namespace shell
