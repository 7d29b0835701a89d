#pragma once
#include <string>
#include <vector>

#include "json_text.h"

namespace marvoki::api {

// Writes the checked JSON text again where it lies, with the members of every object in
// ascending order of their decoded names, as a map of names would hold them; `unordered` are the
// objects that check_json_text found out of order (every other object already is in order). A
// name that comes more than once is kept once, with its last value. Members keep the text they
// came as, escapes and number spellings included, and only the blanks between the members of a
// reordered object are left out: JSON.parse reads the same value from it. The text never grows,
// so its spare capacity stays.
//
// Costs time linear in the text (and a sort of each reordered object's names) and, beyond the
// text, 8 bytes for each object out of order; while an outermost one of them is written, 4 bytes
// for each name in it and its own size once more.
void put_names_in_order(std::string& text, std::vector<UnorderedObject> unordered);

}  // namespace marvoki::api
