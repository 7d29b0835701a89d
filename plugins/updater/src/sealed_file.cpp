/*
 * Keeps content in an anonymous memory file that can be sealed. Content is appended first, then
 * sealed against writing, growing and shrinking. After sealing it is read back from offset 0, so
 * it can be checked and run through the same descriptor.
 */
#include "sealed_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "shell/write_all.h"

namespace marvoki::plugins::updater {

namespace {
// Allows running the file where the kernel asks memory files to say so (Linux 6.3 and later).
constexpr unsigned kMfdExec = 0x0010U;
constexpr int kSeals = F_SEAL_SEAL | F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE;
}  // namespace

SealedFile::SealedFile() {
  const unsigned flags = MFD_CLOEXEC | MFD_ALLOW_SEALING;
  fd_ = memfd_create("marvoki-update", flags | kMfdExec);
  // A kernel that does not know the exec flag answers EINVAL, so the file is made again without
  // it.
  if (fd_ < 0 && errno == EINVAL) fd_ = memfd_create("marvoki-update", flags);
  if (fd_ < 0) throw std::runtime_error("updater: the update cannot be stored");
}

SealedFile::~SealedFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool SealedFile::append(const char* data, std::size_t size) {
  return shell::write_all(fd_, data, size);
}

bool SealedFile::seal() {
  // After adding the seals, reading them back must show exactly this set, so that any other seal
  // present also counts as failure.
  return ::fcntl(fd_, F_ADD_SEALS, kSeals) == 0 && ::fcntl(fd_, F_GET_SEALS) == kSeals;
}

bool SealedFile::read(const std::function<void(const char*, std::size_t)>& read) const {
  char buffer[65536];
  // pread reads from an explicit offset in 64 KiB chunks and ignores the descriptor's position.
  // EINTR is retried, and a read of 0 bytes marks the end.
  for (off_t at = 0;;) {
    ssize_t n = ::pread(fd_, buffer, sizeof buffer, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    read(buffer, static_cast<std::size_t>(n));
    at += n;
  }
}

}  // namespace marvoki::plugins::updater
