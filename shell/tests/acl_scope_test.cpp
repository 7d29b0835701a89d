/*
 * Tests how the fs scope of the resolved ACL table, hand-made path patterns and the opener's
 * address scope judge paths and addresses. The fixture builds the application's folders in a fresh
 * temporary folder, reaching the data folders through a symbolic link, and fills a Paths with
 * them; each test checks path_allowed, allowed_path, allowed_tree or url_allowed against tables of
 * expected answers. The cases expect paths to be judged after links and ".." are resolved, so a
 * path that looks inside but leads outside is refused.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "shell/acl.h"
#include "shell/scope.h"
#include "shell/testing/temp_folder.h"

namespace shell {
namespace {

namespace fs = std::filesystem;

// Folders of the application inside a fresh temporary folder; the local data folder is reached
// through a link, as a home folder on another disk would be.
class AclScope : public ::testing::Test {
 protected:
  void SetUp() override {
    // share is a link to disk/share, so the data folders exist only behind the link and the cases
    // can compare linked and real paths.
    fs::create_directories(root / "disk/share/id/gambar");
    fs::create_directories(root / "disk/share/id/webview");
    fs::create_directories(root / "config/id");
    fs::create_directories(root / "Downloads");
    fs::create_directories(root / "outside");
    fs::create_symlink(root / "disk/share", root / "share");
    paths.config = root / "config/id";
    // Data and local data share one folder, as Paths::from_environment also sets them.
    paths.data = paths.local_data = root / "share/id";
    paths.cache = root / "cache/id";
    paths.log = root / "share/id/logs";
    paths.download = root / "Downloads";
    paths.home = root;
    // Temp points at outside, so only $TEMP patterns reach that folder.
    paths.temp = root / "outside";
    std::ofstream(paths.local_data / "file.txt") << "x";
    // A real file in the web view's data lets the cases check that an existing denied file is
    // refused.
    std::ofstream(paths.webview_data() / "cookies.sqlite") << "secret";
  }

  void link(const fs::path& target, const fs::path& at) { fs::create_symlink(target, at); }

  // temp is declared before root, so root binds to the path of a folder that already exists.
  shell::testing::TempFolder temp{"acl-scope"};
  const fs::path& root = temp.path();
  Paths paths;
  const acl::Scope& fs_scope = acl::Table::resolved().global_scope("fs");
};

TEST_F(AclScope, FileScopeOfTheTable) {
  const fs::path local = paths.local_data;
  // Links from inside allowed folders: out and dangling lead outside, to-download to another
  // allowed folder, innocent and cookies into the web view's data, and loop-a and loop-b to each
  // other.
  link(root / "outside", local / "out");
  link(root / "outside/new.txt", local / "dangling");
  link(paths.download, local / "to-download");
  link(paths.webview_data(), local / "gambar/innocent");
  link(paths.webview_data() / "cookies.sqlite", paths.download / "cookies");
  link(local / "loop-a", local / "loop-b");
  link(local / "loop-b", local / "loop-a");

  struct Case {
    fs::path path;
    bool allowed;
  };
  // Each case is judged after its links are followed: local/out/x resolves to outside/x and is
  // refused, while local/to-download/laporan.xlsx resolves into the download folder and is
  // allowed. The empty path and a path with an embedded NUL are refused.
  const std::vector<Case> cases = {
      {local, true},
      {local / "gambar", true},
      {local / "gambar/new/deeper/picture.jpg", true},
      {local / "json.json", true},
      {root / "disk/share/id/gambar/x.jpg", true},  // the same folder without the link
      {paths.config, true},
      {paths.config / "settings.json", true},
      {paths.cache / "a/b", true},
      {paths.log / "app.log", true},
      {paths.download, true},
      {paths.download / "laporan.xlsx", true},
      {local / "to-download/laporan.xlsx", true},  // a link to another allowed folder
      {local / "webview2", true},                  // a neighbour, not the data folder
      {local / "gambar/./../gambar/x.jpg", true},

      {root / "outside/x", false},
      {root, false},
      {"/etc/passwd", false},
      {local / "../outside", false},
      {local / "gambar/../../../outside/x", false},
      {local / "../id/../../outside", false},
      {local / "out/x", false},     // a link that leaves the folder
      {local / "out/../x", false},  // ".." after a link starts from the link's target
      {local / "dangling", false},  // a dangling link still points outside
      {local / "loop-a", false},
      {local / "file.txt/x", false},  // below a plain file
      {paths.webview_data(), false},
      {paths.webview_data() / "cookies.sqlite", false},
      {paths.webview_data() / "new/x", false},
      {local / "gambar/../webview/cookies.sqlite", false},
      {local / "gambar/innocent/cookies.sqlite", false},  // a link into the web view's data
      {paths.download / "cookies", false},
      {local / "webkitgtk/x", false},
      {local / "storage/x", false},
      {"", false},
      {fs::path(std::string("/tmp\0/x", 7)), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(path_allowed(fs_scope, paths, c.path), c.allowed) << c.path;
  }
}

TEST_F(AclScope, AllowedPathIsTheResolvedOne) {
  auto resolved = allowed_path(fs_scope, paths, paths.local_data / "gambar/../gambar/a.jpg");
  ASSERT_TRUE(resolved);
  // The answer is the resolved path, taken through the link from share to disk/share.
  EXPECT_EQ(*resolved, root / "disk/share/id/gambar/a.jpg");
  EXPECT_EQ(resolve_path(root / "share/id/./x/../y"), root / "disk/share/id/y");
}

TEST_F(AclScope, RelativePathsStartAtTheWorkingFolder) {
  // The working folder is restored even when an expectation fails, since EXPECT does not return
  // early.
  fs::path before = fs::current_path();
  fs::current_path(paths.download);
  EXPECT_TRUE(path_allowed(fs_scope, paths, "laporan.xlsx"));
  EXPECT_FALSE(path_allowed(fs_scope, paths, "../outside/x"));
  fs::current_path(before);
}

TEST_F(AclScope, TreesThatHoldDeniedDataAreRefused) {
  // A tree is refused when a denied folder lies anywhere inside it, as the web view's data does
  // inside local data.
  EXPECT_TRUE(allowed_tree(fs_scope, paths, paths.local_data / "gambar"));
  EXPECT_TRUE(allowed_tree(fs_scope, paths, paths.download));
  EXPECT_FALSE(allowed_tree(fs_scope, paths, paths.local_data));  // holds the web view data
  EXPECT_FALSE(allowed_tree(fs_scope, paths, paths.webview_data()));
  EXPECT_FALSE(allowed_tree(fs_scope, paths, root / "outside"));
}

TEST_F(AclScope, PatternForms) {
  struct Case {
    std::vector<std::string> allow, deny;
    fs::path path;
    bool allowed;
  };
  const fs::path data = paths.data;
  // * matches one name, ? one character and ** any number of names including none, and a deny
  // pattern wins over an allow; an unknown variable, ".." in the pattern or a relative pattern
  // allows nothing.
  const std::vector<Case> cases = {
      {{"$APPDATA/*"}, {}, data / "a", true},
      {{"$APPDATA/*"}, {}, data / "a/b", false},  // one level only
      {{"$APPDATA/*"}, {}, data, false},
      {{"$APPDATA/*.json"}, {}, data / "json.json", true},
      {{"$APPDATA/*.json"}, {}, data / "json.txt", false},
      {{"$APPDATA/gambar/?.jpg"}, {}, data / "gambar/a.jpg", true},
      {{"$APPDATA/gambar/?.jpg"}, {}, data / "gambar/ab.jpg", false},
      {{"$APPDATA/**"}, {}, data, true},
      {{"$APPDATA/**"}, {}, data / "a/b/c", true},
      {{"$APPDATA/**/z"}, {}, data / "z", true},
      {{"$APPDATA/**/z"}, {}, data / "a/b/z", true},
      {{"$APPDATA/**/z"}, {}, data / "a/b/y", false},
      {{"$APPDATA/**"}, {"$APPDATA/secret/**"}, data / "secret/x", false},
      {{"$APPDATA/**"}, {"$APPDATA/secret/**"}, data / "secret", false},
      {{"$APPDATA/**"}, {"$APPDATA/secret/**"}, data / "secrets", true},
      {{"$APPDATA/**"}, {"$APPDATA/*.key"}, data / "a.key", false},
      {{"$HOME/Downloads/*"}, {}, paths.download / "x", true},
      {{"$TEMP/**"}, {}, root / "outside/x", true},
      {{(root / "outside").string() + "/*"}, {}, root / "outside/x", true},
      {{"$NOPE/**"}, {}, data / "x", false},
      {{"$APPDATA/../**"}, {}, data / "x", false},
      {{"relative/**"}, {}, fs::current_path() / "relative/x", false},
      {{}, {}, data, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(path_allowed(path_scope(c.allow, c.deny), paths, c.path), c.allowed)
        << (c.allow.empty() ? "" : c.allow[0]) << " " << c.path;
  }
}

TEST_F(AclScope, LocalFileProtocolScope) {
  // A scope made from one allow pattern and no deny list.
  acl::Scope assets = path_scope({"$APPLOCALDATA/**"});
  EXPECT_TRUE(path_allowed(assets, paths, paths.local_data / "gambar/a.jpg"));
  EXPECT_FALSE(path_allowed(assets, paths, paths.config / "x"));
  EXPECT_FALSE(path_allowed(assets, paths, paths.local_data / "../../outside/x"));
}

TEST(AclScopeFolders, UnsetFoldersAllowNothing) {
  const acl::Scope& scope = acl::Table::resolved().global_scope("fs");
  // With every folder empty no variable resolves, so even / and the temporary folder are refused.
  EXPECT_FALSE(path_allowed(scope, Paths{}, "/"));
  EXPECT_FALSE(path_allowed(scope, Paths{}, fs::temp_directory_path() / "x"));
}

TEST(AclScopeUrl, OpenerAddresses) {
  const acl::Scope& opener = acl::Table::resolved().global_scope("opener");
  struct Case {
    const char* url;
    bool allowed;
  };
  // Only the lower-case schemes http, https, mailto and tel pass, and a leading space, a line
  // break, a space inside or a byte that is not UTF-8 refuses the whole address.
  for (const Case& c : std::vector<Case>{
           {"https://dunaro.id/daftar", true},
           {"http://127.0.0.1:8080/a?b=c#d", true},
           {"mailto:halo@dunaro.id", true},
           {"tel:+6281234567", true},
           {"ftp://dunaro.id/", false},
           {"file:///etc/passwd", false},
           {"javascript:alert(1)", false},
           {"HTTPS://dunaro.id", false},
           {"https:dunaro.id", false},
           {" https://dunaro.id", false},
           {"https://dunaro.id/\nfile:///etc/passwd", false},
           {"https://dunaro.id/a b", false},
           {"https://dunaro.id/\xff", false},
           {"", false},
       }) {
    EXPECT_EQ(url_allowed(opener, c.url), c.allowed) << c.url;
  }
  // A copy with one more deny pattern refuses plain http while https stays allowed.
  acl::Scope narrowed = opener;
  narrowed.deny.push_back(Json{{"url", "http://*"}});
  EXPECT_FALSE(url_allowed(narrowed, "http://dunaro.id"));
  EXPECT_TRUE(url_allowed(narrowed, "https://dunaro.id"));
}

}  // namespace
}  // namespace shell
