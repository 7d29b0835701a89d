/*
 * Creates a uniquely named folder under the system temporary directory and removes it with all its
 * contents when the object dies.
 */
#include "temp_dir.h"

#include <stdlib.h>

#include <stdexcept>

namespace portiva::testing {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "portiva-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace portiva::testing
