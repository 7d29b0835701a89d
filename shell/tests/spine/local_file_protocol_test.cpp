#include <gtest/gtest.h>

#include <fstream>

#include "local_file_protocol.h"
#include "shell/scope.h"
#include "shell/testing/temp_folder.h"

namespace shell {
namespace {

namespace fs = std::filesystem;

class LocalFileProtocol : public ::testing::Test {
 protected:
  void SetUp() override {
    paths_.local_data = root_ / "share" / "com.dunaro.marvoki";
    paths_.data = paths_.local_data;
    paths_.config = root_ / "config" / "com.dunaro.marvoki";
    fs::create_directories(paths_.local_data / "gambar" / "a" / "b");
    fs::create_directories(paths_.config);
    write(paths_.local_data / "gambar" / "p1", std::string("\x89PNG\r\n\x1A\n", 8) + "x");
    write(paths_.local_data / "gambar" / "a" / "b" / "deep.jpg", "\xFF\xD8\xFF\xE0jpeg");
    write(paths_.config / "rahasia.txt", "secret");
    fs::create_symlink(paths_.config / "rahasia.txt", paths_.local_data / "gambar" / "link");
  }

  static void write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }

  ProtocolAnswer get(const fs::path& p) { return get_uri("asset://localhost" + p.string()); }
  ProtocolAnswer get_uri(const std::string& uri) {
    return answer_local_file(paths_, scope_, uri, "asset://localhost");
  }

  // What the program uses: the local data folder, less the web view's own data.
  acl::Scope scope_ = path_scope({"$APPLOCALDATA/**"}, {"$APPLOCALDATA/webview/**"});

  shell::testing::TempFolder temp_{"lfp"};
  const fs::path& root_ = temp_.path();
  Paths paths_;
};

TEST_F(LocalFileProtocol, ServesFilesAtAnyDepthBelowTheLocalDataFolder) {
  ProtocolAnswer a = get(paths_.local_data / "gambar" / "p1");
  EXPECT_EQ(a.status, 200);
  EXPECT_EQ(a.content_type, "image/png");
  ProtocolAnswer b = get(paths_.local_data / "gambar" / "a" / "b" / "deep.jpg");
  EXPECT_EQ(b.status, 200);
  EXPECT_EQ(b.content_type, "image/jpeg");
  ProtocolAnswer encoded =
      get_uri("asset://localhost" + (paths_.local_data / "gambar").string() + "%2Fp1?w=123");
  EXPECT_EQ(encoded.status, 200);
}

TEST_F(LocalFileProtocol, RefusesEverythingOutsideTheScope) {
  EXPECT_EQ(get(paths_.config / "rahasia.txt").status, 403);
  EXPECT_EQ(get(paths_.local_data / "gambar" / ".." / ".." / ".." / "config" /
                "com.dunaro.marvoki" / "rahasia.txt")
                .status,
            403);
  EXPECT_EQ(get(paths_.local_data / "gambar" / "link").status, 403);  // a link out is refused
  EXPECT_EQ(get("/etc/passwd").status, 403);
  EXPECT_EQ(get_uri("asset://localhost").status, 403);
  EXPECT_EQ(get_uri("asset://elsewhere/etc/passwd").status, 403);
}

TEST_F(LocalFileProtocol, TheWebViewsOwnDataIsDeniedInsideTheAllowedFolder) {
  fs::create_directories(paths_.local_data / "webview" / "hsts");
  write(paths_.local_data / "webview" / "hsts" / "db", "rahasia web view");
  fs::create_symlink(paths_.local_data / "webview" / "hsts" / "db",
                     paths_.local_data / "gambar" / "ke-webview");
  for (const fs::path& p :
       {paths_.local_data / "webview" / "hsts" / "db",
        paths_.local_data / "gambar" / ".." / "webview" / "hsts" / "db",
        paths_.local_data / "gambar" / "ke-webview", paths_.local_data / "webview" / "tidak-ada"}) {
    EXPECT_EQ(get(p).status, 403) << p;
  }
  EXPECT_EQ(get(paths_.local_data / "gambar" / "p1").status, 200);
}

TEST_F(LocalFileProtocol, MissingFileInScopeIsNotFound) {
  EXPECT_EQ(get(paths_.local_data / "gambar" / "tidak-ada").status, 404);
  EXPECT_EQ(get(paths_.local_data / "gambar").status, 404);  // a folder is not a file
}

}  // namespace
}  // namespace shell
