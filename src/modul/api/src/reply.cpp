#include "reply.h"

#include <algorithm>

#include "json_text.h"
#include "name_order.h"
#include "shell/json_input.h"

namespace marvoki::api {

namespace {

constexpr std::string_view kUnreadStatus = "\"G\"";

bool is_visible_or_tab(unsigned char c) {
  return c == '\t' || (c >= 0x20 && c < 0x7f);
}

std::string with_spare(std::string text) {
  if (text.capacity() - text.size() < shell::kAnswerTextSpare) {
    text.reserve(text.size() + shell::kAnswerTextSpare);
  }
  return text;
}

std::string dump(const shell::Json& value) {
  return value.dump(-1, ' ', false, shell::Json::error_handler_t::replace);
}

// The reply object {"body", "header", "status"} around the body's JSON text, written where the
// text lies: a body read with kAnswerRoom to spare is not copied.
std::string reply_text(std::string body, const std::vector<std::string>& cookies, long status) {
  constexpr std::string_view kHead = "{\"body\":";
  const std::string tail = ",\"header\":" + dump(set_cookie_pairs(cookies)) +
                           ",\"status\":" + std::to_string(status) + "}";
  body.reserve(kHead.size() + body.size() + tail.size() + shell::kAnswerTextSpare);
  body.insert(0, kHead);
  body.append(tail);
  return body;
}

}  // namespace

std::string failure_text(bool has_body) {
  return has_body ? "API tidak dapat diakses (1)" : "API tidak dapat diakses (2)";
}

bool cannot_begin_json(char first) {
  static constexpr std::string_view kMayBegin = " \t\r\n{[\"-0123456789tfn";
  return kMayBegin.find(first) == std::string_view::npos;
}

bool reads_body(long status) {
  return status == 200 || status == 422;
}

shell::Json set_cookie_pair(std::string_view value) {
  return shell::Json::array({"set-cookie", std::string(value)});
}

shell::Json set_cookie_pairs(const std::vector<std::string>& values) {
  shell::Json pairs = shell::Json::array();
  for (const std::string& value : values) {
    if (std::all_of(value.begin(), value.end(),
                    [](char c) { return is_visible_or_tab(static_cast<unsigned char>(c)); })) {
      pairs.push_back(set_cookie_pair(value));
    }
  }
  return pairs;
}

shell::CallResult answer(Outcome outcome, bool has_body) {
  using shell::CallResult;
  if (!outcome.sent) return CallResult::raw(with_spare(dump(failure_text(has_body))));
  const long status = outcome.status;
  if (status == 204) return CallResult::raw(reply_text("null", {}, status));
  if (status == 401) return CallResult::raw(reply_text("null", outcome.cookies, status));
  if (!reads_body(status)) return CallResult::raw(with_spare(std::string(kUnreadStatus)));
  if (outcome.ahead) {
    return CallResult::raw_with_bytes(reply_text("null", outcome.cookies, status),
                                      std::move(outcome.ahead), "body");
  }
  // No bytes are the empty list of byte values, and the page has to see a list: bytes beside the
  // text would reach it as a Uint8Array, which no reader of a list takes for one.
  if (outcome.body.empty()) return CallResult::raw(reply_text("[]", outcome.cookies, status));
  // The page reads the body's JSON text as it came when its objects' names already come in
  // order, which is the usual reply: only its form, its nesting and that order are checked here.
  JsonTextCheck check = check_json_text(outcome.body, shell::kMaxJsonDepth);
  if (check.valid) {
    if (!check.unordered.empty()) put_names_in_order(outcome.body, std::move(check.unordered));
    return CallResult::raw(reply_text(std::move(outcome.body), outcome.cookies, status));
  }
  return CallResult::raw_with_bytes(reply_text("null", outcome.cookies, status),
                                    std::move(outcome.body), "body");
}

}  // namespace marvoki::api
