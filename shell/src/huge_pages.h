#pragma once
#include <cstddef>

namespace shell {

// Asks the kernel to back the whole 2 MiB pages inside a fresh buffer with huge pages, before its
// first byte is written. Filling tens of megabytes of fresh memory then takes hundreds of page
// faults instead of thousands, and each fault of a small page is costly. Only a hint: where huge
// pages are off (or the buffer spans no whole huge page) nothing changes.
void advise_huge_pages(const void* data, std::size_t size);

}  // namespace shell
