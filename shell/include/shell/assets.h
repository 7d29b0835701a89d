#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// One embedded file: its path ("/index.html") and its Brotli stream.
struct EmbeddedFile {
  std::string_view path;
  const std::uint8_t* data;
  std::size_t size;
};

// The read-only table of embedded front-end files. Lookup is by exact path; every lookup
// inflates the stored stream anew.
class Assets {
 public:
  Assets() = default;
  Assets(const EmbeddedFile* files, std::size_t count) : files_(files), count_(count) {}

  // The inflated bytes of the file with this key, or nothing. Throws std::runtime_error when a
  // stored stream does not inflate.
  std::optional<std::vector<std::uint8_t>> get(std::string_view key) const;
  const EmbeddedFile* find(std::string_view key) const;
  std::size_t size() const { return count_; }
  const EmbeddedFile* begin() const { return files_; }
  const EmbeddedFile* end() const { return files_ + count_; }

 private:
  const EmbeddedFile* files_ = nullptr;
  std::size_t count_ = 0;
};

// Inflates one complete Brotli stream.
std::vector<std::uint8_t> brotli_inflate(const std::uint8_t* data, std::size_t size);

}  // namespace shell
