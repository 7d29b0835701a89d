#include "reply.h"

#include <algorithm>

namespace marvoki::api {

namespace {

constexpr int kMaxNesting = 128;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool is_visible_or_tab(unsigned char c) {
  return c == '\t' || (c >= 0x20 && c < 0x7f);
}

}  // namespace

std::string failure_text(bool has_body) {
  return has_body ? "API tidak dapat diakses (1)" : "API tidak dapat diakses (2)";
}

bool reads_body(long status) {
  return status == 200 || status == 422;
}

bool is_answered_status(long status) {
  return reads_body(status) || status == 204 || status == 401;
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

shell::Json body_value(std::string_view body) {
  // The parser would skip a byte-order mark; a JSON text has none.
  if (!body.starts_with(kByteOrderMark)) {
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
    if (!too_deep && !value.is_discarded()) return value;
  }
  shell::Json bytes = shell::Json::array();
  for (char c : body) bytes.push_back(static_cast<unsigned char>(c));
  return bytes;
}

shell::Json reply_object(shell::Json body, shell::Json header, long status) {
  return shell::Json{{"body", std::move(body)}, {"header", std::move(header)}, {"status", status}};
}

}  // namespace marvoki::api
