#include "json_text.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "shell/utf8.h"

namespace marvoki::api {

namespace {

// The power of ten of the largest double (1.797...e308), and one that no digit count reaches.
constexpr long kLargestMagnitude = 308;
constexpr long kFarExponent = 1'000'000'000'000L;

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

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

  bool string() {
    if (!take('"')) return false;
    while (at_ < text_.size()) {
      auto c = static_cast<unsigned char>(text_[at_]);
      if (c == '"') {
        ++at_;
        return true;
      }
      if (c < 0x20) return false;
      if (c == '\\') {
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

 private:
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
};

}  // namespace

bool is_json_text(std::string_view text, std::size_t max_depth) {
  Reader in(text);
  std::string open;  // the containers around the reading point, '[' or '{', innermost last
  auto closer = [&open] { return open.back() == '[' ? ']' : '}'; };
  for (;;) {
    // A value is due.
    in.skip_blanks();
    bool opened = in.next_is('[') || in.next_is('{');
    if (opened) {
      if (open.size() == max_depth) return false;
      open.push_back(in.next_is('[') ? '[' : '{');
      in.take(open.back());
      in.skip_blanks();
      opened = !in.take(closer());
      if (!opened) open.pop_back();
    } else if (!in.scalar()) {
      return false;
    }
    // After a value: close what ends here, up to a comma or the end of the text.
    while (!opened) {
      in.skip_blanks();
      if (open.empty()) return in.at_end();
      if (in.take(closer())) {
        open.pop_back();
      } else if (in.take(',')) {
        break;
      } else {
        return false;
      }
    }
    // In an object, a member's name and a colon come before its value.
    if (open.back() == '{') {
      in.skip_blanks();
      if (!in.string()) return false;
      in.skip_blanks();
      if (!in.take(':')) return false;
    }
  }
}

}  // namespace marvoki::api
