/*
 * Replaces ill-formed UTF-8 with a replacement sequence and checks whether input is well-formed;
 * both walk the input one sequence at a time through sequence_length.
 */
#include "utf8.h"

namespace marvoki::plugins::single_instance {

namespace {
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the well-formed sequence at the front of s, or 0 with bad set to the length of the
// maximal ill-formed subpart to replace.
std::size_t sequence_length(std::string_view s, std::size_t& bad) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char b0 = byte(0);
  if (b0 < 0x80) return 1;
  std::size_t need;
  unsigned char lo = 0x80, hi = 0xBF;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 1;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 2;
    // The first continuation byte is narrowed after E0, ED, F0 and F4 to rule out overlong forms,
    // surrogates and values past the Unicode range. The loop restores the full range for the later
    // bytes.
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 3;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    bad = 1;
    return 0;
  }
  for (std::size_t i = 1; i <= need; ++i) {
    // bad = i counts the lead byte and the continuations that matched. A truncated E2 82 at the
    // end is therefore replaced once, and a byte that failed starts the next sequence.
    if (i >= s.size() || byte(i) < lo || byte(i) > hi) {
      bad = i;
      return 0;
    }
    lo = 0x80;
    hi = 0xBF;
  }
  return need + 1;
}
}  // namespace

std::string utf8_lossy(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  while (!bytes.empty()) {
    std::size_t bad = 0;
    std::size_t n = sequence_length(bytes, bad);
    if (n) {
      out.append(bytes.substr(0, n));
      bytes.remove_prefix(n);
    } else {
      out.append(kReplacement);
      bytes.remove_prefix(bad);
    }
  }
  return out;
}

bool is_valid_utf8(std::string_view bytes) {
  while (!bytes.empty()) {
    std::size_t bad = 0;
    std::size_t n = sequence_length(bytes, bad);
    if (!n) return false;
    bytes.remove_prefix(n);
  }
  return true;
}

}  // namespace marvoki::plugins::single_instance
