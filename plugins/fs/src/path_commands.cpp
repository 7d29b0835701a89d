/*
 * Commands that take a path. Each one passes its path through the Guard before touching the disk,
 * then calls POSIX or std::filesystem and answers JSON, null, or Bytes for file content. target is
 * used when a command acts on what the path leads to. Guard::entry is used for lstat, remove and
 * rename, so a link is inspected, removed or renamed itself. Whole-file reads go through
 * read_whole, capped at kMaxRead. write_bytes turns the write options into open flags.
 * path_commands exposes the commands by name.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "args.h"
#include "commands.h"
#include "handle.h"
#include "info.h"
#include "shell/app.h"
#include "shell/invocation.h"

namespace marvoki::plugins::fs {

namespace {
namespace stdfs = std::filesystem;
using shell::Json;

stdfs::path target(const Env& env, const shell::Invocation& call, const char* key = "path",
                   const char* base = "baseDir") {
  return env.guard.target(env.app, call, key, base);
}

// The std::error_code counterpart of os_error, for the std::filesystem calls.
[[noreturn]] void fail(const char* what, const stdfs::path& path, const std::error_code& ec) {
  throw std::runtime_error(std::string(what) + " `" + path.string() + "`: " + ec.message());
}

mode_t mode_option(const shell::Invocation& call, mode_t fallback) {
  const Json& options = options_of(call);
  auto it = options.find("mode");
  if (it == options.end() || it->is_null()) return fallback;
  // 0 to 07777 covers the permission bits plus setuid, setgid and sticky.
  if (!it->is_number_integer() || it->get<std::int64_t>() < 0 || it->get<std::int64_t>() > 07777) {
    throw shell::ArgumentError(call.argument_error("options", "`mode` must be a file mode"));
  }
  return static_cast<mode_t>(it->get<int>());
}

std::string read_whole(const stdfs::path& path) {
  FileHandle file(path, O_RDONLY, 0);
  auto too_large = [&] {
    return std::runtime_error("cannot read `" + path.string() + "`: larger than 64 MiB");
  };
  // Refuses an oversized file from its stat size, before any buffer is sized.
  if (file.stat()["size"].get<std::uint64_t>() > kMaxRead) throw too_large();
  // One byte past the limit: a file that grew since the stat is refused, not cut short.
  std::string out = file.read(kMaxRead + 1);
  if (out.size() > kMaxRead) throw too_large();
  return out;
}

Answer exists(const Env& env, const shell::Invocation& call) {
  std::error_code ec;
  // Uses the overload that does not throw, so a disk error counts as not existing. A refused path
  // still throws, from the guard.
  return stdfs::exists(target(env, call), ec);
}

Answer mkdir(const Env& env, const shell::Invocation& call) {
  stdfs::path path = target(env, call);
  // The mode is applied only in the single-folder branch, where mkdir(2) reduces it by the umask.
  mode_t mode = mode_option(call, 0777);
  if (bool_option(call, "recursive", false)) {
    std::error_code ec;
    stdfs::create_directories(path, ec);
    if (ec) fail("cannot create the folder", path, ec);
  } else if (::mkdir(path.c_str(), mode) != 0) {
    throw std::runtime_error(os_error("cannot create the folder", path, errno));
  }
  return nullptr;
}

Answer stat(const Env& env, const shell::Invocation& call) {
  return stat_path(target(env, call), true);
}

Answer lstat(const Env& env, const shell::Invocation& call) {
  return stat_path(env.guard.entry(env.app, call, "path", "baseDir"), false);
}

Answer read_dir(const Env& env, const shell::Invocation& call) {
  stdfs::path path = target(env, call);
  std::error_code ec;
  Json out = Json::array();
  for (auto it = stdfs::directory_iterator(path, ec); !ec && it != stdfs::directory_iterator();
       it.increment(ec)) {
    // symlink_status describes the entry itself. For a link, is_directory and is_regular_file
    // follow it, so a link to a folder reports isDirectory and isSymlink both true.
    auto st = it->symlink_status();
    bool link = stdfs::is_symlink(st);
    // Names on disk are raw bytes and need not be UTF-8, so invalid sequences are replaced.
    out.push_back({{"name", lossy_utf8(it->path().filename().string())},
                   {"isDirectory", link ? it->is_directory() : stdfs::is_directory(st)},
                   {"isFile", link ? it->is_regular_file() : stdfs::is_regular_file(st)},
                   {"isSymlink", link}});
  }
  if (ec) fail("cannot read the folder", path, ec);
  return out;
}

Answer remove(const Env& env, const shell::Invocation& call) {
  bool recursive = bool_option(call, "recursive", false);
  stdfs::path path = env.guard.entry(env.app, call, "path", "baseDir", recursive);
  std::error_code ec;
  if (recursive) {
    // remove_all returns the count removed. Zero with no error means nothing was there, and that
    // is reported as not found, like the single-entry case.
    if (stdfs::remove_all(path, ec) == 0 && !ec)
      ec = std::make_error_code(std::errc::no_such_file_or_directory);
  } else if (!stdfs::remove(path, ec) && !ec) {
    ec = std::make_error_code(std::errc::no_such_file_or_directory);
  }
  if (ec) fail("cannot remove", path, ec);
  return nullptr;
}

Answer rename(const Env& env, const shell::Invocation& call) {
  // Both sides are checked as trees, so a folder is renamed only when nothing below it is denied
  // in either place.
  stdfs::path from = env.guard.entry(env.app, call, "oldPath", "oldPathBaseDir", true);
  stdfs::path to = env.guard.entry(env.app, call, "newPath", "newPathBaseDir", true);
  if (::rename(from.c_str(), to.c_str()) != 0) {
    throw std::runtime_error(os_error("cannot rename", from, errno));
  }
  return nullptr;
}

Answer copy_file(const Env& env, const shell::Invocation& call) {
  stdfs::path from = target(env, call, "fromPath", "fromPathBaseDir");
  stdfs::path to = target(env, call, "toPath", "toPathBaseDir");
  std::error_code ec;
  // An existing destination is replaced.
  stdfs::copy_file(from, to, stdfs::copy_options::overwrite_existing, ec);
  if (ec) fail("cannot copy", from, ec);
  return nullptr;
}

Answer truncate(const Env& env, const shell::Invocation& call) {
  stdfs::path path = target(env, call);
  std::uint64_t len = size_arg(call, "len", 0);
  // Opened write-only without O_CREAT, so a missing file fails instead of being created. The
  // temporary handle closes at the end of the statement.
  FileHandle(path, O_WRONLY, 0).truncate(len);
  return nullptr;
}

Answer read_file(const Env& env, const shell::Invocation& call) {
  return Bytes(read_whole(target(env, call)));
}

Answer read_text_file(const Env& env, const shell::Invocation& call) {
  stdfs::path path = target(env, call);
  std::string text = read_whole(path);
  if (!valid_utf8(text)) {
    throw std::runtime_error("cannot read `" + path.string() + "` as text: not valid UTF-8");
  }
  return text;
}

Json write_bytes(const Env& env, const shell::Invocation& call, bool text) {
  stdfs::path path = target(env, call);
  ByteArg data = bytes_arg(call, "data", text);
  int flags = O_WRONLY;
  // Without append the file is emptied first. create defaults to true. createNew adds O_EXCL, so
  // an existing file makes the open fail.
  flags |= bool_option(call, "append", false) ? O_APPEND : O_TRUNC;
  if (bool_option(call, "create", true)) flags |= O_CREAT;
  if (bool_option(call, "createNew", false)) flags |= O_CREAT | O_EXCL;
  // The mode counts only when the file is created. The descriptor closes when the temporary is
  // destroyed at the end of the statement.
  FileHandle(path, flags, mode_option(call, 0666)).write(data.data());
  return nullptr;
}

Answer write_file(const Env& env, const shell::Invocation& call) {
  return write_bytes(env, call, false);
}

Answer write_text_file(const Env& env, const shell::Invocation& call) {
  return write_bytes(env, call, true);
}

Answer read_text_file_lines(const Env& env, const shell::Invocation& call) {
  // Answers the reader's resource id. Lines are fetched with read_text_file_lines_next.
  return env.app.resources().add(std::make_shared<LineReader>(target(env, call)));
}
}  // namespace

const std::map<std::string, Command>& path_commands() {
  static const std::map<std::string, Command> table = {
      {"exists", exists},
      {"mkdir", mkdir},
      {"stat", stat},
      {"lstat", lstat},
      {"read_dir", read_dir},
      {"remove", remove},
      {"rename", rename},
      {"copy_file", copy_file},
      {"truncate", truncate},
      {"read_file", read_file},
      {"read_text_file", read_text_file},
      {"write_file", write_file},
      {"write_text_file", write_text_file},
      {"read_text_file_lines", read_text_file_lines},
  };
  return table;
}

}  // namespace marvoki::plugins::fs
