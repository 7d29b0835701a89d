#pragma once
#include <cstddef>
#include <functional>

namespace marvoki::plugins::updater {

// A file in the process's own memory with no name on any disk, filled once and then sealed: from
// then on nobody, this process included, can change, grow or shrink it. A downloaded installer
// lives in one, so the bytes whose signature was checked are the bytes that run.
class SealedFile {
 public:
  SealedFile();  // throws std::runtime_error when the system has no such files
  ~SealedFile();
  SealedFile(const SealedFile&) = delete;
  SealedFile& operator=(const SealedFile&) = delete;

  // Before seal(): appends the bytes; false when they could not all be written.
  bool append(const char* data, std::size_t size);
  // Makes the content final; false when it could not.
  bool seal();
  // After seal(): hands every byte to `read` in order; false when reading failed.
  bool read(const std::function<void(const char*, std::size_t)>& read) const;

  int fd() const { return fd_; }

 private:
  int fd_ = -1;
};

}  // namespace marvoki::plugins::updater
