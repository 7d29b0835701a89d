#pragma once
// Whole files as text, for tests that check what reached the disk.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace shell::testing {

// The bytes of the file; "" when it cannot be read.
inline std::string read_text(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces the file's bytes with text.
inline void write_text(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

}  // namespace shell::testing
