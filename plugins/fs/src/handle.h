#pragma once
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "shell/json.h"
#include "shell/resources.h"

namespace marvoki::plugins::fs {

// An open file the page holds by a resource id. Calls on one handle run one at a time.
class FileHandle final : public shell::Resource {
 public:
  // Opens path with open(2) flags; throws with a text naming the path.
  FileHandle(const std::filesystem::path& path, int flags, mode_t mode);
  ~FileHandle() override;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  std::size_t write(std::span<const std::uint8_t> data);
  // Up to `max` bytes from the position, fewer at the end of the file.
  std::string read(std::size_t max);
  std::uint64_t seek(std::int64_t offset, int whence);
  void truncate(std::uint64_t length);
  shell::Json stat();

 private:
  [[noreturn]] void fail(const char* what) const;

  std::mutex mutex_;
  std::filesystem::path path_;
  int fd_ = -1;
};

// A text file read line by line (read_text_file_lines).
class LineReader final : public shell::Resource {
 public:
  explicit LineReader(const std::filesystem::path& path);
  // The next line without its line ending, or nothing at the end of the file.
  std::optional<std::string> next();

 private:
  std::mutex mutex_;
  std::shared_ptr<FileHandle> file_;
  std::string buffer_;
  bool eof_ = false;
};

}  // namespace marvoki::plugins::fs
