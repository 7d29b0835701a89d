#pragma once
// Writing a whole buffer to a file descriptor.
#include <cstddef>

namespace shell {

// Writes all size bytes at data, again after a signal; false when a write fails (errno says why).
bool write_all(int fd, const void* data, std::size_t size);

}  // namespace shell
