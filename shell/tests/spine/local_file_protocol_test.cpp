#include <gtest/gtest.h>

#include <fstream>

#include "local_file_protocol.h"

namespace shell {
namespace {

namespace fs = std::filesystem;

class LocalFileProtocol : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("lfp-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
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
  void TearDown() override { fs::remove_all(root_); }

  static void write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }

  ProtocolAnswer get(const fs::path& p) {
    return answer_local_file(paths_, {"$APPLOCALDATA/**"}, "asset://localhost" + p.string(),
                             "asset://localhost");
  }

  fs::path root_;
  Paths paths_;
};

TEST_F(LocalFileProtocol, ServesFilesAtAnyDepthBelowTheLocalDataFolder) {
  ProtocolAnswer a = get(paths_.local_data / "gambar" / "p1");
  EXPECT_EQ(a.status, 200);
  EXPECT_EQ(a.content_type, "image/png");
  ProtocolAnswer b = get(paths_.local_data / "gambar" / "a" / "b" / "deep.jpg");
  EXPECT_EQ(b.status, 200);
  EXPECT_EQ(b.content_type, "image/jpeg");
  ProtocolAnswer encoded = answer_local_file(
      paths_, {"$APPLOCALDATA/**"},
      "asset://localhost" + (paths_.local_data / "gambar").string() + "%2Fp1?w=123",
      "asset://localhost");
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
  EXPECT_EQ(
      answer_local_file(paths_, {"$APPLOCALDATA/**"}, "asset://localhost", "asset://localhost")
          .status,
      403);
  EXPECT_EQ(answer_local_file(paths_, {"$APPLOCALDATA/**"}, "asset://elsewhere/etc/passwd",
                              "asset://localhost")
                .status,
            403);
}

TEST_F(LocalFileProtocol, MissingFileInScopeIsNotFound) {
  EXPECT_EQ(get(paths_.local_data / "gambar" / "tidak-ada").status, 404);
  EXPECT_EQ(get(paths_.local_data / "gambar").status, 404);  // a folder is not a file
}

}  // namespace
}  // namespace shell
