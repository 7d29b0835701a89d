/*
 * Checks and repairs UTF-8 one sequence at a time: utf8_front measures the sequence at the front,
 * and utf8_lossy and is_utf8 walk the text with it.
 */
#include "shell/utf8.h"

namespace shell {

// in must not be empty. The narrowed second-byte ranges refuse overlong forms after E0 and F0,
// surrogates after ED and values above U+10FFFF after F4; the length is the well-formed prefix, so
// a truncated "\xE2\x82" gives {2, false}.
Utf8Sequence utf8_front(std::string_view in) {
  auto b = static_cast<unsigned char>(in[0]);
  std::size_t len = 0;
  unsigned char lo = 0x80, hi = 0xBF;
  if (b < 0x80) {
    return {1, true};
  } else if (b >= 0xC2 && b <= 0xDF) {
    len = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    len = 3;
    if (b == 0xE0) lo = 0xA0;
    if (b == 0xED) hi = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    len = 4;
    if (b == 0xF0) lo = 0x90;
    if (b == 0xF4) hi = 0x8F;
  } else {
    return {1, false};
  }
  std::size_t j = 1;
  for (; j < len && j < in.size(); ++j) {
    auto c = static_cast<unsigned char>(in[j]);
    unsigned char l = j == 1 ? lo : 0x80, h = j == 1 ? hi : 0xBF;
    if (c < l || c > h) break;
  }
  return {j, j == len};
}

std::string utf8_lossy(std::string_view in) {
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  std::string out;
  out.reserve(in.size());
  for (std::size_t i = 0; i < in.size();) {
    Utf8Sequence sequence = utf8_front(in.substr(i));
    if (sequence.well_formed) {
      out.append(in.substr(i, sequence.length));
    } else {
      // Each broken prefix becomes one U+FFFD, so "\xE2\x82A" turns into U+FFFD followed by A.
      out += kReplacement;
    }
    i += sequence.length;
  }
  return out;
}

bool is_utf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    Utf8Sequence sequence = utf8_front(bytes.substr(i));
    if (!sequence.well_formed) return false;
    i += sequence.length;
  }
  return true;
}

}  // namespace shell
