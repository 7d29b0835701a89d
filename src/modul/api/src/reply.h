#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shell/json.h"
#include "shell/resolver.h"

namespace marvoki::api {

// What one call came back with.
struct Outcome {
  bool sent = false;                 // false: the request could not be sent or its reply read
  long status = 0;                   // of the last reply
  std::vector<std::string> cookies;  // its Set-Cookie values, in order
  std::string body;                  // read for 200 and 422 only
  // The body instead, when it was handed ahead as bytes while it came (Transfer::Ahead).
  std::shared_ptr<shell::ByteFeed> ahead;
};

// The answer to a call that could not be built or sent, or whose body could not be read.
std::string failure_text(bool has_body);

// True for the statuses whose body is read.
bool reads_body(long status);

// One Set-Cookie value as the page gets it: ["set-cookie", value].
shell::Json set_cookie_pair(std::string_view value);

// The Set-Cookie values as pairs, in order. A value with a byte other than visible ASCII, space
// or TAB is left out: the page could not store it as text.
shell::Json set_cookie_pairs(const std::vector<std::string>& values);

// Room that a body of known length is read with beyond its end, so that the answer is written
// around it in place (the cookies of a reply that sets many may still need more).
inline constexpr std::size_t kAnswerRoom = 1024;

// True when a body that begins with this byte cannot be JSON text: no value or blank starts so.
bool cannot_begin_json(char first);

// The page's answer: the reply object {"body", "header", "status"}, "G" or a failure text, as
// ready JSON text with shell::kAnswerTextSpare bytes of spare capacity. A body that is one JSON
// value (at most 128 levels deep) reaches the page with every object's members in ascending
// order of their names, each name once with its last value: passed on as the text it came as,
// blanks included, when its names already come so, and else written again in that order; a body
// that is not JSON travels as bytes beside the text, which has `null` in its place, and reaches
// the page as the list of its byte values (a body handed ahead is such a body). An empty body is
// the empty list in the text itself.
shell::CallResult answer(Outcome outcome, bool has_body);

}  // namespace marvoki::api
