/*
 * Writes every byte or fails: interrupted writes are retried, short writes continue where they
 * stopped, and a write of zero bytes fails with errno EIO.
 */
#include "shell/write_all.h"

#include <errno.h>
#include <unistd.h>

namespace shell {

bool write_all(int fd, const void* data, std::size_t size) {
  const char* at = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = ::write(fd, at, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = EIO;
      return false;
    }
    at += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace shell
