#include <gtest/gtest.h>

#include "store_file.h"
#include "temp_folder.h"

namespace marvoki::plugins::store {
namespace {
namespace fs = std::filesystem;

TEST(StoreFile, SetAsideNameCarriesTheUtcTime) {
  EXPECT_EQ(set_aside_name("json.json", 1797355800), "json.json.rusak-20261215T173000");
}

TEST(StoreFile, SaveReplacesTheFileAndLeavesNothingElse) {
  TempFolder dir;
  fs::path file = dir.path / "json.json";
  EXPECT_FALSE(read_store_file(file).has_value());
  write_store_file(file, {{"a", 1}});
  write_store_file(file, {{"b", 2}});
  EXPECT_EQ(read_store_file(file), shell::Json({{"b", 2}}));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
}

TEST(StoreFile, LeftoverTemporariesOfThisFileAreRemoved) {
  TempFolder dir;
  fs::path file = dir.path / "json.json";
  write_text(dir.path / ".json.json.tmp-123-0", "{\"half");
  write_text(dir.path / ".lain.json.tmp-123-0", "{}");
  remove_stale_temporaries(file);
  EXPECT_FALSE(fs::exists(dir.path / ".json.json.tmp-123-0"));
  EXPECT_TRUE(fs::exists(dir.path / ".lain.json.tmp-123-0"));
}

TEST(StoreFile, PathsStayInsideTheFolder) {
  TempFolder dir;
  fs::path data = dir.path / "data";
  EXPECT_EQ(resolve_store_path(data, "json.json"), data / "json.json");
  EXPECT_EQ(resolve_store_path(data, "./a//b.json"), data / "a" / "b.json");
  EXPECT_TRUE(fs::is_directory(data / "a"));
  fs::create_symlink("/etc/passwd", data / "tautan.json");
  for (const char* bad : {"", "/x.json", "..", "a/../../x", "a/", ".", "tautan.json"}) {
    EXPECT_THROW(resolve_store_path(data, bad), BadPath) << bad;
  }
  EXPECT_THROW(resolve_store_path(data, std::string("a\0b", 3)), BadPath);
}

}  // namespace
}  // namespace marvoki::plugins::store
