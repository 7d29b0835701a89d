#pragma once
// Linked into a test program, replaces operator new and delete so that the test can read how many
// bytes the program holds through them, and the most it held since it last asked.
#include <cstddef>

namespace api_test {

// The bytes held through operator new now.
std::size_t heap_held();

// Starts a new peak at what is held now; heap_peak() is the most held since.
void reset_heap_peak();
std::size_t heap_peak();

}  // namespace api_test
