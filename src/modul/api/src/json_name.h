#pragma once
#include <string_view>

namespace marvoki::api {

// Compares two member names of a checked JSON text by the text they decode to, byte by byte as
// unsigned values: the order in which a map of decoded names keeps them, whatever escapes spell
// them ("\u0062" comes after "a", "\u00e9" after "z"). Each name is given from just after its
// opening quote and ends at its closing quote or at the end of the view. Less than 0, 0 or more
// than 0 as `a` comes before, decodes to the same text as, or comes after `b`.
int compare_names(std::string_view a, std::string_view b);

}  // namespace marvoki::api
