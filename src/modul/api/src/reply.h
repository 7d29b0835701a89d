#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "shell/json.h"

namespace marvoki::api {

// The answer to a call that could not be built or sent, or whose body could not be read.
std::string failure_text(bool has_body);

// The answer to a reply with a status the page does not read.
inline constexpr const char* kUnreadStatus = "G";

// True for the statuses that are answered with a reply object.
bool is_answered_status(long status);
// True for the statuses whose body is read.
bool reads_body(long status);

// One Set-Cookie value as the page gets it: ["set-cookie", value].
shell::Json set_cookie_pair(std::string_view value);

// The Set-Cookie values as pairs, in order. A value with a byte other than visible ASCII, space
// or TAB is left out: the page could not store it as text.
shell::Json set_cookie_pairs(const std::vector<std::string>& values);

// A reply body as the page gets it: the JSON value it holds (at most 128 levels deep), or else
// its bytes as numbers.
shell::Json body_value(std::string_view body);

// {"body": ..., "header": ..., "status": ...}
shell::Json reply_object(shell::Json body, shell::Json header, long status);

}  // namespace marvoki::api
