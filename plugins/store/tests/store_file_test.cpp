/*
 * Tests the store file functions against real files in a temporary folder. They cover set-aside
 * naming, replacement that leaves no temporaries, stale temporary cleanup, setting aside damaged
 * text, and leaving a file that cannot be opened. They also check that a FIFO is refused without
 * hanging and that path resolution refuses every way out of the data folder.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "file_texts.h"
#include "store_file.h"

namespace marvoki::plugins::store {
namespace {
namespace fs = std::filesystem;

TEST(StoreFile, SetAsideNameCarriesTheUtcTime) {
  // A fixed epoch second and a UTC stamp make the expected name exact on any machine.
  EXPECT_EQ(set_aside_name("json.json", 1797355800), "json.json.rusak-20261215T173000");
}

TEST(StoreFile, SaveReplacesTheFileAndLeavesNothingElse) {
  TempFolder dir;
  fs::path file = dir.path() / "json.json";
  EXPECT_FALSE(read_store_file(file).has_value());
  write_store_file(file, {{"a", 1}});
  write_store_file(file, {{"b", 2}});
  EXPECT_EQ(read_store_file(file), shell::Json({{"b", 2}}));
  // After two saves the folder holds only the store file, with no temporary left.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(StoreFile, LeftoverTemporariesOfThisFileAreRemoved) {
  TempFolder dir;
  fs::path file = dir.path() / "json.json";
  write_text(dir.path() / ".json.json.tmp-123-0", "{\"half");
  // This temporary belongs to a different file, so it must survive.
  write_text(dir.path() / ".lain.json.tmp-123-0", "{}");
  remove_stale_temporaries(file);
  EXPECT_FALSE(fs::exists(dir.path() / ".json.json.tmp-123-0"));
  EXPECT_TRUE(fs::exists(dir.path() / ".lain.json.tmp-123-0"));
}

// "[[…]]" with `levels` arrays, as the value of the entry "a" one level down.
std::string nested_entry(std::size_t levels) {
  // For 3 levels this gives {"a":[[]]}: the object plus two arrays.
  return "{\"a\":" + std::string(levels - 1, '[') + std::string(levels - 1, ']') + "}";
}

TEST(StoreFile, DeepOrTruncatedTextIsSetAsideLikeAnyUnreadableFile) {
  struct Case {
    const char* what;
    std::string text;
    const char* reason;
  } cases[] = {
      {"129 levels", nested_entry(129), "deeper than 128"},
      {"100,000 levels", nested_entry(100000), "deeper than 128"},
      {"bytes after a NUL", std::string("{\"a\":1}\0{\"b\":2}", 15), "NUL byte"},
      {"a NUL inside a text", std::string("{\"a\":\"x\0y\"}", 12), "NUL byte"},
  };
  for (const auto& c : cases) {
    // Each case gets its own folder, so one case's set-aside file cannot affect the next.
    TempFolder dir;
    fs::path file = dir.path() / "json.json";
    write_text(file, c.text);
    try {
      read_store_file(file);
      ADD_FAILURE() << c.what << ": read";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.what << e.what();
      EXPECT_NE(std::string(e.what()).find("set aside"), std::string::npos) << c.what;
    }
    // The damaged file must have been renamed away.
    EXPECT_FALSE(fs::exists(file)) << c.what;
  }
  // 128 levels are what the host takes: such a file loads.
  TempFolder dir;
  write_text(dir.path() / "json.json", nested_entry(128));
  // One level less than the refused cases still loads, fixing the limit at 128.
  EXPECT_EQ(read_store_file(dir.path() / "json.json")->size(), 1u);
}

// A file whose text is whole is the user's sign-in, place and printer: when it cannot be opened for
// a moment (here the process has no descriptor left), the load fails and the file stays for the
// next one.
TEST(StoreFile, AFileThatCannotBeOpenedForAMomentIsLeftAndReadsLater) {
  TempFolder dir;
  fs::path file = dir.path() / "json.json";
  write_text(file, R"({"Ni": {"value": "akun-1"}})");
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  rlimit none = saved;
  none.rlim_cur = 0;
  while (fcntl(static_cast<int>(none.rlim_cur), F_GETFD) >= 0) ++none.rlim_cur;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
  std::string error;
  try {
    read_store_file(file);
  } catch (const std::runtime_error& e) {
    error = e.what();
  }
  // Restored before any assertion, so the following checks and tests can open files again.
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
  EXPECT_NE(error.find("could not be read (Too many open files); it was left as it is"),
            std::string::npos)
      << error;
  // Nothing was set aside: the folder still holds only the original file.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
  EXPECT_EQ(read_store_file(file), shell::Json({{"Ni", {{"value", "akun-1"}}}}));
}

TEST(StoreFile, SomethingThatIsNoRegularFileIsRefusedAndLeftAlone) {
  TempFolder dir;
  fs::path file = dir.path() / "json.json";
  ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
  // The open uses O_NONBLOCK, so this throws at once instead of waiting for a writer.
  EXPECT_THROW(read_store_file(file), std::runtime_error);  // at once: nobody writes the FIFO
  EXPECT_TRUE(fs::is_fifo(file));
}

TEST(StoreFile, PathsStayInsideTheFolder) {
  TempFolder dir;
  fs::path data = dir.path() / "data";
  EXPECT_EQ(resolve_store_path(data, "json.json"), data / "json.json");
  EXPECT_EQ(resolve_store_path(data, "./a//b.json"), data / "a" / "b.json");
  EXPECT_TRUE(fs::is_directory(data / "a"));
  // A name inside the folder that leads outside it must be refused like "..".
  fs::create_symlink("/etc/passwd", data / "tautan.json");
  // The cases are: empty, absolute, "..", a ".." that climbs out after a step in, two paths that
  // name a folder, and the symlink.
  for (const char* bad : {"", "/x.json", "..", "a/../../x", "a/", ".", "tautan.json"}) {
    EXPECT_THROW(resolve_store_path(data, bad), BadPath) << bad;
  }
  // An embedded NUL would cut the path short at the system call, so it is refused.
  EXPECT_THROW(resolve_store_path(data, std::string("a\0b", 3)), BadPath);
}

}  // namespace
}  // namespace marvoki::plugins::store
