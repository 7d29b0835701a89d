#include "reply.h"

#include <algorithm>
#include <optional>

namespace marvoki::api {

namespace {

constexpr int kMaxNesting = 128;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kUnreadStatus = "\"G\"";

bool is_visible_or_tab(unsigned char c) {
  return c == '\t' || (c >= 0x20 && c < 0x7f);
}

// The JSON value of a body, when it is one.
std::optional<shell::Json> json_body(std::string_view body) {
  if (body.starts_with(kByteOrderMark)) return std::nullopt;  // the parser would skip it
  bool too_deep = false;
  // The callback sees the depth of the enclosing containers; a container opened at depth 128
  // would be the 129th level.
  auto limit = [&too_deep](int depth, shell::Json::parse_event_t event, shell::Json&) {
    if ((event == shell::Json::parse_event_t::object_start ||
         event == shell::Json::parse_event_t::array_start) &&
        depth >= kMaxNesting) {
      too_deep = true;
      return false;
    }
    return true;
  };
  shell::Json value = shell::Json::parse(body, limit, /*allow_exceptions=*/false);
  if (too_deep || value.is_discarded()) return std::nullopt;
  return value;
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

std::string reply_text(shell::Json body, const std::vector<std::string>& cookies, long status) {
  shell::Json reply{
      {"body", std::move(body)}, {"header", set_cookie_pairs(cookies)}, {"status", status}};
  return with_spare(dump(reply));
}

}  // namespace

std::string failure_text(bool has_body) {
  return has_body ? "API tidak dapat diakses (1)" : "API tidak dapat diakses (2)";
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
  if (status == 204) return CallResult::raw(reply_text(nullptr, {}, status));
  if (status == 401) return CallResult::raw(reply_text(nullptr, outcome.cookies, status));
  if (!reads_body(status)) return CallResult::raw(with_spare(std::string(kUnreadStatus)));
  if (std::optional<shell::Json> value = json_body(outcome.body)) {
    std::string().swap(outcome.body);
    return CallResult::raw(reply_text(std::move(*value), outcome.cookies, status));
  }
  return CallResult::raw_with_bytes(reply_text(nullptr, outcome.cookies, status),
                                    std::move(outcome.body), "body");
}

}  // namespace marvoki::api
