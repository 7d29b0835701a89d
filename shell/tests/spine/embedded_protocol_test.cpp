#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <map>

#include "shell/embedded_protocol.h"

namespace shell {
namespace {

constexpr std::string_view kOrigin = "app://localhost";

std::vector<std::uint8_t> compress(std::string_view text) {
  // The buffer is sized from BrotliEncoderMaxCompressedSize plus slack. size goes in as the
  // capacity and comes back as the written length, then trims the vector.
  std::vector<std::uint8_t> out(BrotliEncoderMaxCompressedSize(text.size()) + 16);
  std::size_t size = out.size();
  EXPECT_TRUE(BrotliEncoderCompress(
      BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, text.size(),
      reinterpret_cast<const std::uint8_t*>(text.data()), &size, out.data()));
  out.resize(size);
  return out;
}

// A small table of embedded files, compressed the way the build does it.
class Table {
 public:
  // Every path and stream is stored first, and only then are the EmbeddedFile entries built from
  // them. Entries taken in the first loop could point into storage that paths_ or streams_ move
  // when they grow.
  explicit Table(std::map<std::string, std::string> files) {
    for (auto& [path, text] : files) {
      paths_.push_back(path);
      streams_.push_back(compress(text));
    }
    for (std::size_t i = 0; i < paths_.size(); ++i) {
      files_.push_back({paths_[i], streams_[i].data(), streams_[i].size()});
    }
  }
  // Hands out files_'s pointer and count, so each Assets is used while its Table lives.
  Assets assets() const { return Assets(files_.data(), files_.size()); }

 private:
  std::vector<std::string> paths_;
  std::vector<std::vector<std::uint8_t>> streams_;
  std::vector<EmbeddedFile> files_;
};

const std::string kIndex =
    "<!doctype html><html lang=\"id\"><body><div id=\"apl\"></div></body></html>";
// The PNG signature followed by other bytes gives content for detection by signature to recognise.
const std::string kPng = std::string("\x89PNG\r\n\x1A\n", 8) + "pixels";

Table& site() {
  // A function-local static: built on first use and kept for the rest of the run.
  static Table table({{"/index.html", kIndex},
                      {"/assets/index.js", "console.log(1)"},
                      {"/assets/index.css", "body{}"},
                      {"/logo-marvoki.png", kPng},
                      {"/favicon.ico", std::string("\x00\x00\x01\x00icon", 8)},
                      {"/panduan/Business.lottie", "PK\x03\x04zip"},
                      {"/dotlottie-player.wasm", std::string("\x00"
                                                             "asm\x01\x00",
                                                             6)},
                      {"/gambar.svg", "<html>not really</html>"},
                      {"/halaman.html", "<p>halaman</p>"},
                      {"/folder/index.html", "<!DOCTYPE html><p>folder</p>"}});
  return table;
}

// An empty path, "/" and a fragment-only path all key to "/index.html". Query and fragment are cut
// off, and one trailing slash is dropped. Percent escapes are decoded, with each byte that is not
// valid UTF-8 becoming U+FFFD; malformed escapes such as "%zz" or a lone "%" stay as written.
TEST(EmbeddedProtocol, RequestKeys) {
  struct Case {
    std::string uri, key;
  } cases[] = {
      {"app://localhost", "/index.html"},
      {"app://localhost/", "/index.html"},
      {"app://localhost/utama", "/utama"},
      {"app://localhost/panduan/", "/panduan"},
      {"app://localhost/utama?ni=1#atas", "/utama"},
      {"app://localhost/#/x", "/index.html"},
      {"app://localhost/panduan/Business%20x.lottie", "/panduan/Business x.lottie"},
      {"app://localhost/%FF%FE", "/\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"app://localhost/%zz", "/%zz"},
      {"app://localhost/%", "/%"},
      {"app://localhost/a//", "/a/"},
  };
  for (const Case& c : cases) EXPECT_EQ(embedded_request_key(c.uri, kOrigin), c.key) << c.uri;
}

// Paths with no file answer with the start page and status 200. "/halaman" finds "/halaman.html"
// and "/folder/" finds "/folder/index.html". "/panduan/" has no index of its own, so it falls back
// to the start page; so does "%FF", whose decoded key matches no file.
TEST(EmbeddedProtocol, AnswersFilesAndFallsBackToTheStartPage) {
  struct Case {
    std::string uri, type, body;
  } cases[] = {
      {"app://localhost/", "text/html", kIndex},
      {"app://localhost", "text/html", kIndex},
      {"app://localhost/utama", "text/html", kIndex},
      {"app://localhost/manajemen/produk/edit?ni=5", "text/html", kIndex},
      {"app://localhost/assets/index.js", "text/javascript", "console.log(1)"},
      {"app://localhost/assets/index.js?v=2#x", "text/javascript", "console.log(1)"},
      {"app://localhost/assets/index.css", "text/css", "body{}"},
      {"app://localhost/logo-marvoki.png", "image/png", kPng},
      {"app://localhost/halaman", "text/html", "<p>halaman</p>"},
      {"app://localhost/folder/", "text/html", "<!DOCTYPE html><p>folder</p>"},
      {"app://localhost/panduan/", "text/html", kIndex},
      {"app://localhost/%FF", "text/html", kIndex},
  };
  for (const Case& c : cases) {
    ProtocolAnswer a = answer_embedded(site().assets(), c.uri, kOrigin);
    EXPECT_EQ(a.status, 200) << c.uri;
    EXPECT_EQ(a.content_type, c.type) << c.uri;
    EXPECT_EQ(std::string(a.body.begin(), a.body.end()), c.body) << c.uri;
  }
}

TEST(EmbeddedProtocol, ContentTypesBySignatureThenExtension) {
  auto type = [](std::string_view uri) {
    return answer_embedded(site().assets(), uri, kOrigin).content_type;
  };
  // The signature wins over the extension for the icon, the .lottie zip and the wasm file. The
  // .svg whose content looks like HTML still gets the svg type.
  EXPECT_EQ(type("app://localhost/favicon.ico"), "image/vnd.microsoft.icon");
  EXPECT_EQ(type("app://localhost/panduan/Business.lottie"), "application/zip");
  EXPECT_EQ(type("app://localhost/dotlottie-player.wasm"), "application/wasm");
  EXPECT_EQ(type("app://localhost/gambar.svg"), "image/svg+xml");  // the extension wins for svg

  // "ab" matches no signature, so only the extension decides. .woff2 and a path without an
  // extension get text/html, while .bin gets application/octet-stream.
  std::vector<std::uint8_t> text{'a', 'b'};
  struct Case {
    std::string type;
    std::vector<std::string> paths;
  } by_extension[] = {
      {"text/css", {"/a.css", "/a.less", "/a.sass", "/a.styl"}},
      {"text/csv", {"/a.csv"}},
      {"text/html", {"/a.html", "/a.woff2", "/noextension"}},
      {"image/vnd.microsoft.icon", {"/a.ico"}},
      {"text/javascript", {"/a.js", "/a.mjs"}},
      {"application/json", {"/a.json"}},
      {"application/ld+json", {"/a.jsonld"}},
      {"video/mp4", {"/a.mp4"}},
      {"application/rtf", {"/a.rtf"}},
      {"image/svg+xml", {"/a.svg"}},
      {"text/plain", {"/a.txt"}},
      {"application/octet-stream", {"/a.bin"}},
  };
  for (const Case& c : by_extension) {
    for (const std::string& path : c.paths) {
      EXPECT_EQ(embedded_content_type(path, text), c.type) << path;
    }
  }
}

// Neither the requested key nor "/index.html" exists here, so there is no fallback: the answer is
// 500 with a non-empty plain-text body.
TEST(EmbeddedProtocol, NothingFoundIsA500WithText) {
  Table empty(std::map<std::string, std::string>{{"/other.txt", "x"}});
  ProtocolAnswer a = answer_embedded(empty.assets(), "app://localhost/utama", kOrigin);
  EXPECT_EQ(a.status, 500);
  EXPECT_EQ(a.content_type, "text/plain");
  EXPECT_FALSE(a.body.empty());
}

TEST(EmbeddedProtocol, DamagedStreamIsA500NotACrash) {
  // Bytes that do not form a valid Brotli stream must give a 500 with plain text, not crash the
  // decoder.
  static const std::uint8_t junk[] = {0xFF, 0x00, 0x12, 0x34};
  EmbeddedFile files[] = {{"/index.html", junk, sizeof junk}};
  ProtocolAnswer a = answer_embedded(Assets(files, 1), "app://localhost/", kOrigin);
  EXPECT_EQ(a.status, 500);
  EXPECT_EQ(a.content_type, "text/plain");
}

}  // namespace
}  // namespace shell
