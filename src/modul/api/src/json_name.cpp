#include "json_name.h"

#include <cstddef>

namespace marvoki::api {

namespace {

unsigned hex_value(char c) {
  if (c >= '0' && c <= '9') return unsigned(c - '0');
  if (c >= 'a' && c <= 'f') return unsigned(c - 'a' + 10);
  return unsigned(c - 'A' + 10);
}

// The bytes of one name's decoded text (UTF-8), one at a time.
class DecodedName {
 public:
  explicit DecodedName(std::string_view raw) : raw_(raw) {}

  // The next byte, or -1 at the end of the name.
  int next() {
    if (held_at_ < held_size_) return held_[held_at_++];
    if (at_ == raw_.size() || raw_[at_] == '"') return -1;
    char c = raw_[at_++];
    if (c != '\\') return static_cast<unsigned char>(c);
    c = raw_[at_++];
    switch (c) {
      case 'b':
        return '\b';
      case 'f':
        return '\f';
      case 'n':
        return '\n';
      case 'r':
        return '\r';
      case 't':
        return '\t';
      case 'u':
        return code_point();
      default:
        return static_cast<unsigned char>(c);  // '"', '\\' or '/'
    }
  }

 private:
  unsigned unit() {
    unsigned value = 0;
    for (int k = 0; k < 4; ++k) value = value * 16 + hex_value(raw_[at_++]);
    return value;
  }

  // The code point of "\uXXXX" (with the low half of a surrogate pair after it) as UTF-8: its
  // first byte now, the others held for the next calls.
  int code_point() {
    unsigned point = unit();
    if (point >= 0xD800 && point <= 0xDBFF) {
      at_ += 2;  // "\u" of the low half, which a checked text always has
      point = 0x10000 + ((point - 0xD800) << 10) + (unit() - 0xDC00);
    }
    held_at_ = 0;
    if (point < 0x80) {
      held_size_ = 0;
      return static_cast<int>(point);
    }
    std::size_t tail = point < 0x800 ? 1 : point < 0x10000 ? 2 : 3;
    static constexpr unsigned kLead[] = {0, 0xC0, 0xE0, 0xF0};
    held_size_ = tail;
    for (std::size_t k = tail; k > 0; --k) {
      held_[k - 1] = static_cast<int>(0x80 | (point & 0x3F));
      point >>= 6;
    }
    return static_cast<int>(kLead[tail] | point);
  }

  std::string_view raw_;
  std::size_t at_ = 0;
  int held_[3] = {};
  std::size_t held_at_ = 0, held_size_ = 0;
};

}  // namespace

int compare_names(std::string_view a, std::string_view b) {
  DecodedName left(a), right(b);
  for (;;) {
    int x = left.next(), y = right.next();
    if (x != y) return x < y ? -1 : 1;
    if (x < 0) return 0;
  }
}

}  // namespace marvoki::api
