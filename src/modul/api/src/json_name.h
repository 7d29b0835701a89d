#pragma once
#include <cstddef>
#include <string_view>

namespace marvoki::api {

// Compares two member names of a checked JSON text by the text they decode to, byte by byte as
// unsigned values: the order in which a map of decoded names keeps them, whatever escapes spell
// them ("\u0062" comes after "a", "\u00e9" after "z"). Each name is given from just after its
// opening quote and ends at its closing quote or at the end of the view. Less than 0, 0 or more
// than 0 as `a` comes before, decodes to the same text as, or comes after `b`.
int compare_names(std::string_view a, std::string_view b);

// The same for two names as written between their quotes without an escape, which decode to
// themselves. Names are short and mostly differ early, where a call of memcmp costs more than
// the loop.
inline int compare_plain_names(std::string_view a, std::string_view b) {
  const std::size_t common = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < common; ++i) {
    if (a[i] != b[i])
      return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]) ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

}  // namespace marvoki::api
