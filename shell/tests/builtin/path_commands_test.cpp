/*
 * Checks the path plugin's commands through a fake app: the pure text commands, the named base
 * directories and the refusals of bad arguments. The fixture builds one app per test with its base
 * directories pinned to fixed strings, so directory answers can be compared exactly. Its ok helper
 * sends "plugin:path|<cmd>" and records a failure when the call is refused.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "shell/testing/fake_app.h"

namespace shell {
namespace {

struct PathCommands : ::testing::Test {
  // An immediately invoked lambda overwrites the environment's paths before FakeApp takes them.
  // Directories not set here still come from the environment, which is why BaseDirectories only
  // checks that those are absolute.
  testing::FakeApp app = [] {
    Paths paths = Paths::from_environment("com.dunaro.marvoki");
    paths.home = "/home/kasir";
    paths.local_data = "/home/kasir/.local/share/com.dunaro.marvoki";
    paths.cache = "/home/kasir/.cache/com.dunaro.marvoki";
    paths.download = "/home/kasir/Unduhan";
    return testing::FakeApp(Context{}, paths);
  }();
  // Returns r.value even after a failed EXPECT, so a refused call shows both its error text and a
  // value that does not match.
  Json ok(const std::string& cmd, const Json& args) {
    auto r = app.call("plugin:path|" + cmd, args);
    EXPECT_TRUE(r.ok) << cmd << " " << args.dump() << ": " << r.error;
    return r.value;
  }
};

// join drops empty segments, folds "." and "..", and appends a later absolute segment instead of
// restarting from it, unlike resolve. An empty result becomes ".". normalize keeps a trailing
// slash and stops ".." at the root. extname ignores a leading dot and looks only at the last
// segment.
TEST_F(PathCommands, TextCommands) {
  struct Case {
    const char* cmd;
    Json args;
    Json expected;
  } cases[] = {
      {"join", {{"paths", {"/a/b", "gambar", "P-1"}}}, "/a/b/gambar/P-1"},
      {"join", {{"paths", {"a/", "", "./b/../c"}}}, "a/c"},
      {"join", {{"paths", {"/a", "/b"}}}, "/a/b"},
      {"join", {{"paths", Json::array()}}, "."},
      {"join", {{"paths", {"..", "x"}}}, "../x"},
      {"normalize", {{"path", "/a//b/./c/../d/"}}, "/a/b/d/"},
      {"normalize", {{"path", "/../x"}}, "/x"},
      {"normalize", {{"path", ""}}, "."},
      {"normalize", {{"path", "a/.."}}, "."},
      {"resolve", {{"paths", {"/a", "b", "../c"}}}, "/a/c"},
      {"resolve", {{"paths", {"/a", "/b/", "c"}}}, "/b/c"},
      {"basename", {{"path", "/a/b/gambar.png"}}, "gambar.png"},
      {"basename", {{"path", "/a/b/gambar.png"}, {"ext", ".png"}}, "gambar"},
      {"basename", {{"path", ".png"}, {"ext", ".png"}}, ".png"},
      {"basename", {{"path", "/a/b/"}}, "b"},
      {"basename", {{"path", "/"}}, ""},
      {"dirname", {{"path", "/a/b/c"}}, "/a/b"},
      {"dirname", {{"path", "/a/b/"}}, "/a"},
      {"dirname", {{"path", "/a"}}, "/"},
      {"dirname", {{"path", "a"}}, "."},
      {"extname", {{"path", "laporan.tar.gz"}}, ".gz"},
      {"extname", {{"path", ".bashrc"}}, ""},
      {"extname", {{"path", "a."}}, "."},
      {"extname", {{"path", "/a.b/c"}}, ""},
      {"is_absolute", {{"path", "/a"}}, true},
      {"is_absolute", {{"path", "a/b"}}, false},
      {"is_absolute", {{"path", ""}}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(ok(c.cmd, c.args), c.expected) << c.cmd << c.args.dump();

  // resolve with only relative segments starts from the process's working directory, so the
  // expected text is built from getcwd. getcwd(nullptr, 0) allocates its buffer, hence the free.
  char* cwd = getcwd(nullptr, 0);
  EXPECT_EQ(ok("resolve", {{"paths", {"x"}}}), std::string(cwd) + "/x");
  free(cwd);
}

// With an empty "path" the bare directory comes back with no trailing slash, and an absent "path"
// gives the same.
TEST_F(PathCommands, BaseDirectories) {
  struct Case {
    Json args;
    std::string expected;
  } cases[] = {
      {{{"directory", "APPLOCALDATA"}}, "/home/kasir/.local/share/com.dunaro.marvoki"},
      {{{"directory", "APPLOCALDATA"}, {"path", "gambar"}},
       "/home/kasir/.local/share/com.dunaro.marvoki/gambar"},
      {{{"directory", "APPCACHE"}, {"path", ""}}, "/home/kasir/.cache/com.dunaro.marvoki"},
      {{{"directory", "DOWNLOAD"}, {"path", "laporan.zip"}}, "/home/kasir/Unduhan/laporan.zip"},
      {{{"directory", "HOME"}}, "/home/kasir"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ok("resolve_directory", c.args), c.expected) << c.args.dump();
  }
  // These directories are not pinned by the fixture, so only their being absolute text is checked.
  for (const char* name : {"APPDATA", "APPCONFIG", "APPLOG", "TEMP", "RESOURCE"}) {
    Json dir = ok("resolve_directory", {{"directory", name}});
    EXPECT_TRUE(dir.is_string() && dir.get<std::string>().front() == '/') << name;
  }
}

// An absolute "path" for resolve_directory is refused rather than leaving the base directory. An
// unknown directory name is refused, and so is a paths list holding anything but texts.
TEST_F(PathCommands, BadArguments) {
  struct Case {
    const char* cmd;
    Json args;
    std::string error;
  } cases[] = {
      {"resolve_directory",
       {{"directory", "DESKTOP"}},
       "invalid args `directory` for command `resolve_directory`: unknown directory `DESKTOP`"},
      {"resolve_directory",
       {{"directory", "HOME"}, {"path", "/etc"}},
       "invalid args `path` for command `resolve_directory`: must be relative to the directory"},
      {"join",
       {{"paths", "a"}},
       "invalid args `paths` for command `join`: expected a list of texts"},
      {"join",
       {{"paths", {"a", 1}}},
       "invalid args `paths` for command `join`: expected a list of texts"},
      {"basename", {{"path", 3}}, "invalid args `path` for command `basename`"},
      {"dirname", Json::object(), "invalid args `path` for command `dirname`"},
  };
  for (const auto& c : cases) {
    auto r = app.call(std::string("plugin:path|") + c.cmd, c.args);
    EXPECT_FALSE(r.ok) << c.cmd;
    // Comparing by prefix leaves the tail of the message free; for the last two cases only the
    // "invalid args" head is fixed.
    EXPECT_EQ(r.error.substr(0, c.error.size()), c.error) << r.error;
  }
}

}  // namespace
}  // namespace shell
