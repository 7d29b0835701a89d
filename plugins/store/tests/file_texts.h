#pragma once
// The store tests' own folder and file helpers.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "shell/testing/file_text.h"
#include "shell/testing/temp_folder.h"

using shell::testing::read_text;
using shell::testing::TempFolder;
using shell::testing::write_text;

// Every regular file below root (a missing root has none), with its text.
inline std::vector<std::pair<std::filesystem::path, std::string>> file_texts(
    const std::filesystem::path& root) {
  std::vector<std::pair<std::filesystem::path, std::string>> out;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
       !ec && it != std::filesystem::end(it); it.increment(ec)) {
    if (it->is_regular_file()) out.emplace_back(it->path(), read_text(it->path()));
  }
  return out;
}
