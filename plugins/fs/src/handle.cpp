/*
 * Wraps a POSIX file descriptor as a resource the page holds, and builds a line reader on top of
 * it. Each FileHandle call takes the handle's mutex, so reads, writes, seeks and truncates on one
 * descriptor never interleave. Failures throw os_error text with the path and errno. LineReader
 * pulls 64 KiB chunks through its own FileHandle, splits them at newlines and keeps the unconsumed
 * tail in a buffer.
 */
#include "handle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include "info.h"
#include "shell/write_all.h"

namespace marvoki::plugins::fs {

FileHandle::FileHandle(const std::filesystem::path& path, int flags, mode_t mode) : path_(path) {
  do {
    // O_NOFOLLOW makes the open fail when the last component is a symbolic link. O_CLOEXEC keeps
    // the descriptor out of child processes. An open interrupted by a signal is retried.
    fd_ = ::open(path.c_str(), flags | O_CLOEXEC | O_NOFOLLOW, mode);
  } while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) fail("cannot open");
}

FileHandle::~FileHandle() {
  if (fd_ >= 0) ::close(fd_);
}

void FileHandle::fail(const char* what) const {
  throw std::runtime_error(os_error(what, path_, errno));
}

std::size_t FileHandle::write(std::span<const std::uint8_t> data) {
  std::lock_guard lock(mutex_);
  if (!shell::write_all(fd_, data.data(), data.size())) fail("cannot write");
  return data.size();
}

std::string FileHandle::read(std::size_t max) {
  std::lock_guard lock(mutex_);
  // Sized by what the file still holds, one byte more to meet its end in the same loop: a large
  // `max` costs a small file nothing, and a large file is read without growing the buffer.
  std::size_t size = std::min<std::size_t>(max, 64 * 1024);
  struct stat st {};
  off_t at = ::lseek(fd_, 0, SEEK_CUR);
  // Only a regular file with a known position has a meaningful size left. Pipes and other
  // descriptors keep the 64 KiB start and grow by doubling.
  if (::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode) && at >= 0) {
    std::uint64_t left = st.st_size > at ? static_cast<std::uint64_t>(st.st_size - at) : 0;
    // Example: a 10-byte file at position 4 with max 65536 gives left 6 and size 7. The seventh
    // slot lets the loop see read return 0 without a resize.
    size = static_cast<std::size_t>(std::min<std::uint64_t>(max, left + 1));
  }
  std::string out(size, '\0');
  std::size_t done = 0;
  while (done < max) {
    // Doubling is capped at max. Example: a start of 65536 with max 200000 grows to 131072 and
    // then to 200000.
    if (done == out.size()) out.resize(std::min(max, 2 * out.size()));
    ssize_t n = ::read(fd_, out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail("cannot read");
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  // Trims the buffer to the bytes actually read, so a short read returns no trailing zeros.
  out.resize(done);
  return out;
}

std::uint64_t FileHandle::seek(std::int64_t offset, int whence) {
  std::lock_guard lock(mutex_);
  off_t at = ::lseek(fd_, offset, whence);
  if (at < 0) fail("cannot seek in");
  return static_cast<std::uint64_t>(at);
}

void FileHandle::truncate(std::uint64_t length) {
  std::lock_guard lock(mutex_);
  if (::ftruncate(fd_, static_cast<off_t>(length)) != 0) fail("cannot truncate");
}

shell::Json FileHandle::stat() {
  std::lock_guard lock(mutex_);
  return stat_fd(fd_, path_);
}

LineReader::LineReader(const std::filesystem::path& path)
    : file_(std::make_shared<FileHandle>(path, O_RDONLY, 0)) {}

std::optional<std::string> LineReader::next() {
  std::lock_guard lock(mutex_);
  for (;;) {
    auto nl = buffer_.find('\n');
    // A last line with no newline is still returned once the end of the file is reached. With nl
    // at npos, substr and erase take the whole buffer.
    if (nl != std::string::npos || (eof_ && !buffer_.empty())) {
      std::string line = buffer_.substr(0, nl);
      buffer_.erase(0, nl == std::string::npos ? nl : nl + 1);
      // A CRLF ending loses its carriage return as well.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return line;
    }
    if (eof_) return std::nullopt;
    // Bounds the buffer when no newline turns up, instead of growing it without end.
    if (buffer_.size() > (16u << 20)) throw std::runtime_error("a line is longer than 16 MiB");
    auto chunk = file_->read(65536);
    // An empty chunk marks the end of the file; the next pass returns what is left, or nothing.
    if (chunk.empty()) eof_ = true;
    buffer_ += chunk;
  }
}

}  // namespace marvoki::plugins::fs
