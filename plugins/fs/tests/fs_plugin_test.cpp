/*
 * Drives the fs plugin end to end through a fake app that has the resolved permission table and
 * app folders laid out under a temporary root. Each test calls commands by their plugin:fs| name,
 * then checks the answers, the files on disk and the error texts. The fixture creates only the
 * local data, download and temp folders, so other folders appear only where a test makes them.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <fstream>

#include "plugins/fs.h"
#include "shell/testing/fake_app.h"
#include "shell/testing/file_text.h"
#include "shell/testing/temp_folder.h"

namespace marvoki::plugins::fs {
namespace {
using shell::Json;
namespace stdfs = std::filesystem;
using shell::testing::read_text;

struct FsTest : ::testing::Test {
  shell::testing::TempFolder temp{"marvoki-fs"};
  const stdfs::path& root = temp.path();
  // Every app folder sits under the temporary root, so the scope's base directories resolve inside
  // it and the tests never touch the real home.
  shell::Paths paths = [this] {
    shell::Paths p;
    p.home = root / "home";
    p.data = p.local_data = p.home / ".local/share/com.dunaro.marvoki";
    p.config = p.home / ".config/com.dunaro.marvoki";
    p.cache = p.home / ".cache/com.dunaro.marvoki";
    p.log = p.data / "logs";
    p.download = p.home / "Downloads";
    p.temp = root / "tmp";
    return p;
  }();
  // Members initialise in declaration order, so temp, root and paths are ready when this lambda
  // runs.
  std::unique_ptr<shell::testing::FakeApp> app = [this] {
    for (auto* dir : {&paths.local_data, &paths.download, &paths.temp}) {
      stdfs::create_directories(*dir);
    }
    shell::Context context;
    // Without a table, scope_of would fall back to its default scope, and the scope checks under
    // test would not be the resolved ones.
    context.acl = &shell::acl::Table::resolved();
    std::vector<std::unique_ptr<shell::Plugin>> plugins;
    plugins.push_back(init());
    return std::make_unique<shell::testing::FakeApp>(context, paths, std::move(plugins));
  }();

  shell::CallResult call(const std::string& cmd, const Json& args) {
    return app->call("plugin:fs|" + cmd, args);
  }
  // A failure is recorded but the test goes on, with whatever value came back.
  Json ok(const std::string& cmd, const Json& args) {
    auto r = call(cmd, args);
    EXPECT_TRUE(r.ok) << cmd << " " << args.dump() << ": " << r.error;
    return r.value;
  }
  // Resolves path against the local data folder through options.baseDir.
  static Json local(const std::string& path, Json options = Json::object()) {
    options["baseDir"] = "APPLOCALDATA";
    return {{"path", path}, {"options", options}};
  }
  // Later keys replace earlier ones, so data and other arguments are added to a local() call.
  static Json with(Json args, const Json& more) {
    args.update(more);
    return args;
  }
};

// The picture cache: a folder under the local data folder, one file per record.
TEST_F(FsTest, PictureCacheRoundTrip) {
  EXPECT_EQ(ok("exists", local("gambar")), false);
  ok("mkdir", local("gambar"));
  EXPECT_EQ(ok("exists", local("gambar")), true);
  Json rid = ok("create", local("gambar/P-1"));
  ASSERT_TRUE(rid.is_number_unsigned());
  // write answers the byte count, here 4.
  EXPECT_EQ(ok("write", {{"rid", rid}, {"data", {137, 80, 78, 71}}}), 4);
  // Closes the handle through the resources plugin before the file is inspected by path.
  EXPECT_TRUE(app->call("plugin:resources|close", {{"rid", rid}}).ok);

  auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                 std::chrono::system_clock::now().time_since_epoch())
                 .count();
  Json info = ok("stat", local("gambar/P-1"));
  EXPECT_EQ(info["isFile"], true);
  EXPECT_EQ(info["isDirectory"], false);
  EXPECT_EQ(info["size"], 4);
  // The file was written moments ago, so its mtime must be within 5 s of the clock.
  EXPECT_LE(std::abs(info["mtime"].get<std::int64_t>() - now), 5000);
  EXPECT_EQ(ok("read_file", local("gambar/P-1")), Json({137, 80, 78, 71}));

  // create empties a file that exists.
  Json again = ok("create", local("gambar/P-1"));
  // The second create truncates the file, and its new handle sees size 0.
  EXPECT_EQ(ok("fstat", {{"rid", again}})["size"], 0);
}

TEST_F(FsTest, PathCommands) {
  const auto base = paths.local_data;
  // The link is made before a.txt exists; later steps remove it and check that a.txt survives.
  stdfs::create_symlink(base / "a.txt", base / "tautan");
  struct Step {
    std::string cmd;
    Json args;
    Json expected;
  } steps[] = {
      {"write_text_file", with(local("a.txt"), {{"data", "baris satu\r\nbaris dua"}}), nullptr},
      {"write_file",
       {{"path", (base / "a.txt").string()}, {"data", {10, 51}}, {"options", {{"append", true}}}},
       nullptr},
      {"read_text_file", local("a.txt"), "baris satu\r\nbaris dua\n3"},
      {"copy_file",
       {{"fromPath", "a.txt"},
        {"toPath", "b.txt"},
        {"options", {{"fromPathBaseDir", "APPLOCALDATA"}, {"toPathBaseDir", "DOWNLOAD"}}}},
       nullptr},
      {"rename",
       {{"oldPath", "b.txt"},
        {"newPath", "c.txt"},
        {"options", {{"oldPathBaseDir", "DOWNLOAD"}, {"newPathBaseDir", "DOWNLOAD"}}}},
       nullptr},
      {"truncate",
       {{"path", "c.txt"}, {"len", 5}, {"options", {{"baseDir", "DOWNLOAD"}}}},
       nullptr},
      {"read_file", {{"path", (paths.download / "c.txt").string()}}, Json({98, 97, 114, 105, 115})},
      {"mkdir", local("x/y/z", {{"recursive", true}}), nullptr},
      {"remove", local("x", {{"recursive", true}}), nullptr},
      {"exists", local("x"), false},
      {"remove", local("tautan"), nullptr},  // the link, not what it points at
      {"exists", local("a.txt"), true},
  };
  // The steps run in order, and each relies on the files left by earlier ones: copy into the
  // download folder, rename there, truncate to 5 bytes, then read exactly those 5 bytes.
  for (auto& s : steps) EXPECT_EQ(ok(s.cmd, s.args), s.expected) << s.cmd;
  // The rename moved b.txt, so it no longer exists.
  EXPECT_FALSE(stdfs::exists(paths.download / "b.txt"));

  Json names = Json::array();
  // After the steps only a.txt is left: x was removed recursively and the link was removed.
  for (const auto& e : ok("read_dir", local("."))) {
    names.push_back(e["name"].get<std::string>() + (e["isDirectory"] == true ? "/" : ""));
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, Json({"a.txt"}));

  // A relative link target. lstat reports the link itself, while stat follows it to the file.
  stdfs::create_symlink("a.txt", base / "tautan2");
  EXPECT_EQ(ok("lstat", local("tautan2"))["isSymlink"], true);
  EXPECT_EQ(ok("stat", local("tautan2"))["isSymlink"], false);
}

TEST_F(FsTest, HandlesAndLines) {
  // Opens read-write and creates the file, since it does not exist yet.
  Json rid = ok("open", local("h.bin", {{"read", true}, {"write", true}, {"create", true}}));
  EXPECT_EQ(ok("write", {{"rid", rid}, {"data", {1, 2, 3, 4, 5}}}), 5);
  // Seek 1 from the start, then read 2 bytes of the five written to get the second and third.
  // Offset -1 from the end of 5 bytes lands on 4.
  EXPECT_EQ(ok("seek", {{"rid", rid}, {"offset", 1}, {"whence", 0}}), 1);
  EXPECT_EQ(ok("read", {{"rid", rid}, {"len", 2}}), Json({2, 3}));
  EXPECT_EQ(ok("seek", {{"rid", rid}, {"offset", -1}, {"whence", 2}}), 4);
  ok("ftruncate", {{"rid", rid}, {"len", 2}});
  // fstat on the same handle sees the size set by ftruncate.
  EXPECT_EQ(ok("fstat", {{"rid", rid}})["size"], 2);

  stdfs::path lines = paths.local_data / "l.txt";
  // Covers a plain newline, a CRLF ending, an empty line and a last line with no newline.
  std::ofstream(lines) << "satu\ndua\r\n\ntiga";
  Json lr = ok("read_text_file_lines", local("l.txt"));
  Json got = Json::array();
  // Fetches until the null answer that marks the end.
  for (Json line; !(line = ok("read_text_file_lines_next", {{"rid", lr}})).is_null();) {
    got.push_back(line);
  }
  EXPECT_EQ(got, Json({"satu", "dua", "", "tiga"}));

  // watch is rejected before any command lookup or path check.
  EXPECT_EQ(call("watch", local("l.txt")).error, "Command watch is not supported on this platform");
}

TEST_F(FsTest, PathsOutsideTheScopeAreRefusedAndNamed) {
  const auto base = paths.local_data;
  stdfs::create_directories(root / "luar");
  std::ofstream(root / "luar" / "rahasia") << "x";
  // A link inside the local data folder that leads outside the scope.
  stdfs::create_symlink(root / "luar", base / "ke-luar");
  // Created so the refusals below act on a folder that exists.
  stdfs::create_directories(paths.webview_data());
  struct Case {
    std::string cmd;
    Json args;
    std::string named;  // the path the error names
  } cases[] = {
      {"read_file", local("../../../../luar/rahasia"), (root / "luar/rahasia").string()},
      {"read_file", {{"path", (root / "luar/rahasia").string()}}, (root / "luar/rahasia").string()},
      {"read_file", local("ke-luar/rahasia"), (base / "ke-luar/rahasia").string()},
      {"write_file", with(local("ke-luar/baru"), {{"data", {1}}}),
       (base / "ke-luar/baru").string()},
      {"create", local("webview/cookies"), (paths.webview_data() / "cookies").string()},
      {"exists", local("webview"), paths.webview_data().string()},
      {"read_dir", {{"path", paths.home.string()}}, paths.home.string()},
      {"remove", local(".", {{"recursive", true}}), base.string()},
      {"rename",
       {{"oldPath", (root / "luar/rahasia").string()}, {"newPath", (base / "r").string()}},
       (root / "luar/rahasia").string()},
      {"copy_file",
       {{"fromPath", (root / "luar/rahasia").string()}, {"toPath", (base / "r").string()}},
       (root / "luar/rahasia").string()},
  };
  // Each refusal names the normalised path before links are resolved. Example: the local data
  // folder sits four levels below root, so "../../../../luar/rahasia" is named root/luar/rahasia,
  // while ke-luar/rahasia keeps its link name. local(".") normalises to the base folder itself.
  for (const auto& c : cases) {
    auto r = call(c.cmd, c.args);
    EXPECT_FALSE(r.ok) << c.cmd << " " << c.args.dump();
    EXPECT_EQ(r.error, "forbidden path: " + c.named + " is outside the allowed scope") << c.cmd;
  }
  // Nothing was written through the link or by the refused rename and copy, and the refused
  // recursive remove left the base folder in place.
  EXPECT_FALSE(stdfs::exists(root / "luar" / "baru"));
  EXPECT_FALSE(stdfs::exists(base / "r"));
  EXPECT_TRUE(stdfs::exists(base));
}

TEST_F(FsTest, PathGrantedByTheSaveDialogStaysWritable) {
  stdfs::path chosen = root / "Dokumen" / "laporan-2026-12-15.zip";
  stdfs::create_directories(chosen.parent_path());
  Json args = {{"path", chosen.string()}, {"data", {80, 75, 3, 4}}};
  // Outside every scope base, so the write is refused until the path is granted.
  EXPECT_FALSE(call("write_file", args).ok);
  grant_path(*app, chosen);
  // Writing twice shows that the grant outlives a single call.
  ok("write_file", args);
  ok("write_file", args);
  EXPECT_EQ(read_text(chosen), "PK\x03\x04");
  Json sibling = {{"path", (chosen.parent_path() / "lain.zip").string()}, {"data", {1}}};
  // A grant covers only its exact resolved path, not its folder.
  EXPECT_FALSE(call("write_file", sibling).ok);
}

// The page's Uint8Array arguments come as bytes beside the JSON text; every file write takes them
// and writes them unchanged, as it takes a list of numbers.
TEST_F(FsTest, BytesBesideTheCallAreWrittenUnchanged) {
  std::string bytes;
  // 70000 bytes, more than one 64 KiB chunk.
  for (int i = 0; i < 70000; ++i) bytes.push_back(static_cast<char>((i * 131 + (i >> 9)) & 0xff));
  auto with_bytes = [this](const std::string& cmd, const Json& args, std::string data) {
    // The bytes travel beside the JSON under the data key, as a page's Uint8Array would.
    auto r = app->call_with_bytes("plugin:fs|" + cmd, args, {{"data", std::move(data)}});
    EXPECT_TRUE(r.ok) << cmd << ": " << r.error;
    return r.value;
  };
  with_bytes("write_file", local("laporan.zip"), bytes);
  EXPECT_EQ(read_text(paths.local_data / "laporan.zip"), bytes);
  // Without append, write_file truncates, so the short content replaces the long one.
  with_bytes("write_file", local("laporan.zip"), "PK");  // replaced, not appended
  EXPECT_EQ(read_text(paths.local_data / "laporan.zip"), "PK");
  // A NUL and a high byte are written unchanged, after the existing content.
  with_bytes("write_file", local("laporan.zip", {{"append", true}}), std::string("\0\xff", 2));
  EXPECT_EQ(read_text(paths.local_data / "laporan.zip"), std::string("PK\0\xff", 4));
  with_bytes("write_text_file", local("catatan.txt"), "baris\n");
  EXPECT_EQ(read_text(paths.local_data / "catatan.txt"), "baris\n");
  Json rid = ok("create", local("gambar-1"));
  // Bytes beside the call and a JSON array both reach write on a handle, and are written one after
  // the other.
  EXPECT_EQ(with_bytes("write", {{"rid", rid}}, bytes.substr(0, 4096)), 4096);
  EXPECT_EQ(ok("write", {{"rid", rid}, {"data", {1, 2}}}), 2);
  EXPECT_TRUE(app->call("plugin:resources|close", {{"rid", rid}}).ok);
  EXPECT_EQ(read_text(paths.local_data / "gambar-1"), bytes.substr(0, 4096) + "\x01\x02");
  // Bytes for a path outside the scope are refused like any other write.
  auto outside =
      app->call_with_bytes("plugin:fs|write_file", {{"path", "/etc/marvoki-uji"}}, {{"data", "x"}});
  EXPECT_FALSE(outside.ok);
  EXPECT_FALSE(stdfs::exists("/etc/marvoki-uji"));
}

// A file's bytes are answered beside the call's text, never as numbers in it (the page receives
// them as a Uint8Array): whole files and reads from a handle, empty and short ones included.
TEST_F(FsTest, FileBytesAreAnsweredBesideTheText) {
  std::string bytes;
  for (int i = 0; i < 70000; ++i) bytes.push_back(static_cast<char>((i * 131 + (i >> 9)) & 0xff));
  // Larger than 64 KiB, so whole-file and handle reads cross the first chunk size.
  std::ofstream(paths.local_data / "arsip.zip", std::ios::binary) << bytes;
  std::ofstream(paths.local_data / "kosong").flush();
  // No options means a read-only open.
  Json rid = ok("open", local("arsip.zip"));
  struct Case {
    const char* name;
    std::string cmd;
    Json args;
    std::string expected;
  } cases[] = {
      {"a whole file", "read_file", local("arsip.zip"), bytes},
      {"an empty file", "read_file", local("kosong"), ""},
      {"a part from the handle", "read", {{"rid", rid}, {"len", 4096}}, bytes.substr(0, 4096)},
      {"the rest, shorter than asked",
       "read",
       {{"rid", rid}, {"len", 64 << 20}},
       bytes.substr(4096)},
      {"at the end", "read", {{"rid", rid}, {"len", 10}}, ""},
  };
  for (const Case& c : cases) {
    shell::CallResult r = call(c.cmd, c.args);
    ASSERT_TRUE(r.ok) << c.name << ": " << r.error;
    ASSERT_TRUE(r.bytes) << c.name;
    EXPECT_EQ(r.whole_bytes(), c.expected) << c.name;
    EXPECT_EQ(r.bytes_key, "") << c.name << ": the bytes are the whole value";
    // The JSON text carries only a null value; the content lives in the bytes.
    EXPECT_EQ(shell::bridge_answer_text(r), R"({"ok":true,"value":null})") << c.name;
    // A read asking for more than the file holds costs the host only what it holds.
    EXPECT_LE(r.bytes->capacity(), c.expected.size() + 64) << c.name;
  }
}

TEST_F(FsTest, BadArgumentsAreClearErrors) {
  struct Case {
    std::string cmd;
    Json args;
    std::string error;
  } cases[] = {
      {"exists", {{"path", "gambar"}}, "invalid args `path` for command `exists`: a relative path"},
      {"exists", local(""), "invalid args `path` for command `exists`: the path is empty"},
      {"exists", {{"path", 1}}, "invalid args `path` for command `exists`"},
      {"exists",
       {{"path", "a"}, {"options", {{"baseDir", "SYSTEM32"}}}},
       "unknown base directory `SYSTEM32`"},
      {"exists", {{"path", "a"}, {"options", 7}}, "invalid args `options`"},
      {"mkdir", local("m", {{"recursive", "ya"}}), "`recursive` must be a boolean"},
      {"write_file", with(local("w"), {{"data", {1, 256}}}), "element 1 is not a byte"},
      {"write_file", with(local("w"), {{"data", "teks"}}), "expected an array of bytes"},
      {"write", {{"rid", 4242}, {"data", {1}}}, "resource id 4242 is not an open file"},
      {"write", {{"rid", "x"}, {"data", {1}}}, "invalid args `rid` for command `write`"},
      {"seek", {{"rid", 1}, {"offset", 0}, {"whence", 3}}, "invalid args `whence`"},
      {"read_file", local("tidak-ada"), "No such file or directory"},
      {"read_text_file", local("biner"), "not valid UTF-8"},
      {"open", local("o", {{"read", false}}), "neither read nor write"},
      {"mkdir", local("ada"), "File exists"},
  };
  std::ofstream(paths.local_data / "biner") << "\xff\xfe";
  stdfs::create_directories(paths.local_data / "ada");
  // Each error text need only contain the expected part. The file biner is not valid UTF-8, and
  // the folder ada already exists, so mkdir without recursive fails with the OS error.
  for (const auto& c : cases) {
    auto r = call(c.cmd, c.args);
    EXPECT_FALSE(r.ok) << c.cmd << " " << c.args.dump();
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.cmd << ": " << r.error;
  }
}

}  // namespace
}  // namespace marvoki::plugins::fs
