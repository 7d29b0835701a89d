#pragma once
// The one reader of JSON text in this module: it checks a text front to back in one pass and tells
// a visitor where its objects and their member names are, keeping nothing of the text itself.
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>

#include "shell/utf8.h"

namespace marvoki::api {

// The tokens of a JSON text (RFC 8259), read from a position onwards.
class JsonTokens {
 public:
  explicit JsonTokens(std::string_view text, std::size_t from = 0) : text_(text), at_(from) {}

  std::size_t at() const { return at_; }
  bool at_end() const { return at_ == text_.size(); }
  bool next_is(char c) const { return at_ < text_.size() && text_[at_] == c; }
  bool take(char c) {
    if (!next_is(c)) return false;
    ++at_;
    return true;
  }

  void skip_blanks() {
    while (at_ < text_.size()) {
      char c = text_[at_];
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
      ++at_;
    }
  }

  // A string, a number or a literal.
  bool scalar() {
    if (at_end()) return false;
    char c = text_[at_];
    if (c == '"') return string();
    if (c == '-' || is_digit(c)) return number();
    return word("true") || word("false") || word("null");
  }

  // A string: well-formed UTF-8, no control byte, no lone surrogate escape. escaped() then says
  // whether it held an escape.
  bool string() {
    if (!take('"')) return false;
    escaped_ = false;
    while (at_ < text_.size()) {
      auto c = static_cast<unsigned char>(text_[at_]);
      if (c == '"') {
        ++at_;
        return true;
      }
      if (c < 0x20) return false;
      if (c == '\\') {
        escaped_ = true;
        if (!escape()) return false;
      } else if (c < 0x80) {
        ++at_;
      } else {
        shell::Utf8Sequence sequence = shell::utf8_front(text_.substr(at_));
        if (!sequence.well_formed) return false;
        at_ += sequence.length;
      }
    }
    return false;
  }
  bool escaped() const { return escaped_; }

 private:
  // The power of ten of the largest double (1.797...e308), and one that no digit count reaches.
  static constexpr long kLargestMagnitude = 308;
  static constexpr long kFarExponent = 1'000'000'000'000L;

  static bool is_digit(char c) { return c >= '0' && c <= '9'; }

  bool word(std::string_view w) {
    if (text_.substr(at_, w.size()) != w) return false;
    at_ += w.size();
    return true;
  }

  bool digits() {
    std::size_t start = at_;
    while (at_ < text_.size() && is_digit(text_[at_])) ++at_;
    return at_ > start;
  }

  // A number whose value a double holds: one past its largest value is refused, as the JSON
  // library refuses it (a value too small for a double is read as 0).
  bool number() {
    const std::size_t start = at_;
    take('-');
    const std::size_t whole = at_;
    if (!take('0') && !digits()) return false;
    const std::size_t point = at_;
    if (take('.') && !digits()) return false;
    const std::size_t end_of_digits = at_;
    long exponent = 0;
    if (take('e') || take('E')) {
      bool negative = take('-');
      if (!negative) take('+');
      const std::size_t first = at_;
      if (!digits()) return false;
      for (std::size_t k = first; k < at_; ++k) {
        exponent = std::min(exponent * 10 + (text_[k] - '0'), kFarExponent);
      }
      if (negative) exponent = -exponent;
    }
    // The power of ten of the first digit that is not 0.
    std::size_t first = whole;
    while (first < end_of_digits && (text_[first] == '0' || text_[first] == '.')) ++first;
    if (first == end_of_digits) return true;  // zero
    long magnitude =
        first < point ? static_cast<long>(point - first) - 1 : -static_cast<long>(first - point);
    magnitude += exponent;
    if (magnitude != kLargestMagnitude) return magnitude < kLargestMagnitude;
    double value = 0;
    auto [end, error] = std::from_chars(text_.data() + start, text_.data() + at_, value);
    return error != std::errc::result_out_of_range;
  }

  // Four hex digits after "\u", as a code unit.
  bool hex4(unsigned& unit) {
    if (text_.size() - at_ < 4) return false;
    unit = 0;
    for (int k = 0; k < 4; ++k) {
      char c = text_[at_++];
      unsigned v = is_digit(c)              ? unsigned(c - '0')
                   : (c >= 'a' && c <= 'f') ? unsigned(c - 'a' + 10)
                   : (c >= 'A' && c <= 'F') ? unsigned(c - 'A' + 10)
                                            : 16u;
      if (v == 16) return false;
      unit = unit * 16 + v;
    }
    return true;
  }

  // One escape after its backslash; a high surrogate must be followed by a low one.
  bool escape() {
    ++at_;
    if (at_end()) return false;
    char c = text_[at_++];
    if (std::string_view("\"\\/bfnrt").find(c) != std::string_view::npos) return true;
    unsigned unit = 0;
    if (c != 'u' || !hex4(unit)) return false;
    if (unit >= 0xDC00 && unit <= 0xDFFF) return false;
    if (unit < 0xD800 || unit > 0xDBFF) return true;
    unsigned low = 0;
    return take('\\') && take('u') && hex4(low) && low >= 0xDC00 && low <= 0xDFFF;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  bool escaped_ = false;
};

// Reads the JSON value that starts at `from` (no blanks before it), opening at most max_depth
// levels of arrays and objects, and answers the position after it, or npos when there is none.
// On the way it calls, in text order, for each object that has members:
//   visitor.object_start(position of the '{')
//   visitor.name(position of the name's '"', its text between the quotes, whether it holds an
//                escape), for each member
//   visitor.object_end(position of the '}')
// A value that fails may have called the visitor for what came before the fault.
template <class Visitor>
std::size_t read_json_value(std::string_view text, std::size_t from, std::size_t max_depth,
                            Visitor& visitor) {
  constexpr std::size_t kNone = std::string_view::npos;
  JsonTokens in(text, from);
  std::string open;  // the containers around the reading point, '[' or '{', innermost last
  auto closer = [&open] { return open.back() == '[' ? ']' : '}'; };
  auto close = [&open, &visitor, &in] {
    if (open.back() == '{') visitor.object_end(in.at() - 1);
    open.pop_back();
  };
  for (;;) {
    // A value is due.
    bool opened = in.next_is('[') || in.next_is('{');
    if (opened) {
      if (open.size() == max_depth) return kNone;
      const std::size_t start = in.at();
      const bool object = in.take('{');
      if (!object) in.take('[');
      in.skip_blanks();
      // An empty one closes at once, and opens nothing around what follows.
      opened = !in.take(object ? '}' : ']');
      if (opened) {
        open.push_back(object ? '{' : '[');
        if (object) visitor.object_start(start);
      }
    } else if (!in.scalar()) {
      return kNone;
    }
    // After a value: close what ends here, up to a comma or the end of the outermost value.
    while (!opened) {
      if (open.empty()) return in.at();
      in.skip_blanks();
      if (in.take(closer())) {
        close();
      } else if (in.take(',')) {
        break;
      } else {
        return kNone;
      }
    }
    // In an object, a member's name and a colon come before its value.
    if (open.back() == '{') {
      in.skip_blanks();
      const std::size_t name = in.at();
      if (!in.string()) return kNone;
      visitor.name(name, text.substr(name + 1, in.at() - name - 2), in.escaped());
      in.skip_blanks();
      if (!in.take(':')) return kNone;
    }
    in.skip_blanks();
  }
}

// True when the whole text is one JSON value, blanks around it allowed, read as above.
template <class Visitor>
bool read_json(std::string_view text, std::size_t max_depth, Visitor& visitor) {
  JsonTokens in(text);
  in.skip_blanks();
  std::size_t end = read_json_value(text, in.at(), max_depth, visitor);
  if (end == std::string_view::npos) return false;
  JsonTokens after(text, end);
  after.skip_blanks();
  return after.at_end();
}

}  // namespace marvoki::api
