/*
 * Reads, writes and places store files on disk. resolve_store_path turns a page-given relative
 * path into a file under the data folder, refusing ways out of it. read_store_file loads the JSON
 * object, leaving the file in place on I/O errors and renaming it aside when the text is damaged.
 * write_store_file replaces the file through a uniquely named temporary, and
 * remove_stale_temporaries deletes leftovers with the same prefix. The 64 MiB limit is shared by
 * reading and writing, so nothing is saved that a load would refuse.
 */
#include "store_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "shell/json_input.h"
#include "shell/write_all.h"

namespace marvoki::plugins::store {
namespace fs = std::filesystem;

namespace {
constexpr std::size_t kMaxFileSize = 64u << 20;

std::string quoted(const fs::path& p) {
  return "`" + p.filename().string() + "`";
}

std::string os_error(int code) {
  return std::strerror(code);
}

// Compares path components, not characters: with folder /d, /d/a/b is inside and /dx is not,
// because "dx" differs from "d".
bool is_inside(const fs::path& inner, const fs::path& folder) {
  auto [f, i] = std::mismatch(folder.begin(), folder.end(), inner.begin(), inner.end());
  return f == folder.end();
}

// For "json.json" this gives ".json.json.tmp-", which only that file's temporaries start with.
std::string temporary_prefix(const fs::path& file) {
  return "." + file.filename().string() + ".tmp-";
}

// Closes a descriptor on every path out of a scope.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  // Hands the descriptor to the caller, so the destructor will not close it a second time.
  int release() { return std::exchange(fd, -1); }
};

// A file that could not be read this time (no descriptor left, no memory, an I/O error) is left
// where it is: its entries may be whole, and the next load reads them.
[[noreturn]] void unread(const fs::path& file, int code) {
  throw std::runtime_error("the store file " + quoted(file) + " could not be read (" +
                           os_error(code) + "); it was left as it is");
}

// Renames a file whose text is damaged aside and gives the error the page receives.
[[noreturn]] void set_aside(const fs::path& file, const std::string& reason) {
  std::string base = set_aside_name(file.filename().string(), std::time(nullptr));
  fs::path target = file.parent_path() / base;
  // symlink_status makes a dangling symlink count as taken, so the rename never lands on one;
  // names go base, base-2, base-3 and onwards.
  for (int n = 2; fs::exists(fs::symlink_status(target)); ++n) {
    target = file.parent_path() / (base + "-" + std::to_string(n));
  }
  if (::rename(file.c_str(), target.c_str()) != 0) {
    throw std::runtime_error("the store file " + quoted(file) + " could not be read (" + reason +
                             ") and could not be set aside: " + os_error(errno));
  }
  throw std::runtime_error("the store file " + quoted(file) + " could not be read (" + reason +
                           "); it was set aside as " + quoted(target) +
                           " and has not been overwritten");
}
}  // namespace

fs::path resolve_store_path(const fs::path& folder, const std::string& relative,
                            const fs::path& excluded) {
  // These checks use only the text, before anything on disk is touched.
  if (relative.empty()) throw BadPath("the store path is empty");
  if (relative.find('\0') != std::string::npos) throw BadPath("the store path holds a NUL byte");
  fs::path rel(relative);
  if (rel.is_absolute()) throw BadPath("the store path `" + relative + "` must be relative");
  for (const auto& part : rel) {
    if (part == "..") throw BadPath("the store path `" + relative + "` leaves the data folder");
  }
  fs::path file = (folder / rel).lexically_normal();
  // Paths such as "a/" or "." normalize to a folder and are refused here.
  if (!file.has_filename()) throw BadPath("the store path `" + relative + "` names a folder");

  std::error_code ec;
  fs::create_directories(folder, ec);
  fs::path root = fs::canonical(folder, ec);
  if (ec) throw std::runtime_error("the data folder is not available: " + ec.message());
  // Resolve the symlinks of what exists before creating anything below the folder.
  fs::path resolved = fs::weakly_canonical(file, ec);
  // Equal to root means the path names the data folder itself.
  if (ec || !is_inside(resolved, root) || resolved == root) {
    throw BadPath("the store path `" + relative + "` leaves the data folder");
  }
  if (!excluded.empty() && is_inside(resolved, fs::weakly_canonical(excluded, ec))) {
    throw BadPath("the store path `" + relative + "` lies in the web view's data folder");
  }
  fs::create_directories(file.parent_path(), ec);
  if (ec)
    throw std::runtime_error("the folder of `" + relative + "` cannot be made: " + ec.message());
  auto st = fs::symlink_status(file, ec);
  // A symlink in the last component shows up here as not regular, so it is refused.
  if (fs::exists(st) && !fs::is_regular_file(st)) {
    throw BadPath("the store path `" + relative + "` is not a regular file");
  }
  return file;
}

std::optional<shell::Json> read_store_file(const fs::path& file) {
  // Without O_NONBLOCK the open of a FIFO would wait for a writer for ever.
  Fd in{::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK)};
  if (in.fd < 0) {
    // A missing file is a new, empty store, not an error.
    if (errno == ENOENT) return std::nullopt;
    unread(file, errno);
  }
  struct stat st {};
  if (::fstat(in.fd, &st) != 0) unread(file, errno);
  if (!S_ISREG(st.st_mode)) {
    throw std::runtime_error("the store file " + quoted(file) + " is not a regular file");
  }
  // Checked again while reading, because the file can grow after fstat.
  if (static_cast<std::size_t>(st.st_size) > kMaxFileSize) {
    throw std::runtime_error("the store file " + quoted(file) + " is larger than 64 MiB");
  }
  std::string text;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(in.fd, buf, sizeof buf);
    // A read interrupted by a signal is retried instead of counted as a failure.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) unread(file, errno);
    if (n == 0) break;
    text.append(buf, static_cast<std::size_t>(n));
    if (text.size() > kMaxFileSize) {
      throw std::runtime_error("the store file " + quoted(file) + " is larger than 64 MiB");
    }
  }
  std::string why;
  std::optional<shell::Json> entries = shell::parse_json_input(text, &why);
  // set_aside always throws, so the dereference on the next line runs only on parsed text.
  if (!entries) set_aside(file, why);
  if (!entries->is_object()) set_aside(file, "not a JSON object");
  return entries;
}

void write_store_file(const fs::path& file, const shell::Json& entries) {
  // The process id and this counter give a distinct temporary name for each write, even between
  // threads or processes, and O_EXCL refuses any name that already exists.
  static std::atomic<unsigned> counter{0};
  std::string text = entries.dump(2, ' ', false, shell::Json::error_handler_t::replace) + "\n";
  // A file that a load would refuse is never written: the one there stays as it was.
  if (text.size() > kMaxFileSize) {
    throw std::runtime_error("the store file " + quoted(file) +
                             " could not be saved: it would be larger than 64 MiB");
  }
  fs::path temp = file.parent_path() / (temporary_prefix(file) + std::to_string(::getpid()) + "-" +
                                        std::to_string(counter++));
  auto fail = [&](const std::string& what) {
    // errno is read first because unlink can overwrite it.
    int code = errno;
    ::unlink(temp.c_str());
    throw std::runtime_error("the store file " + quoted(file) + " could not be saved (" + what +
                             "): " + os_error(code));
  };
  {
    Fd out{::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600)};
    if (out.fd < 0) fail("create");
    if (!shell::write_all(out.fd, text.data(), text.size())) fail("write");
    if (::fsync(out.fd) != 0) fail("sync");
    // Closing is checked because a write error can first be reported by close.
    if (::close(out.release()) != 0) fail("close");
  }
  // Rename within one folder swaps the whole file at once, so readers see either the old text or
  // the new.
  if (::rename(temp.c_str(), file.c_str()) != 0) fail("rename");
  Fd dir{::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  // Syncing the folder makes the rename itself durable; if the folder cannot be opened, the save
  // still counts as done.
  if (dir.fd >= 0) ::fsync(dir.fd);
}

void remove_stale_temporaries(const fs::path& file) {
  std::string prefix = temporary_prefix(file);
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(file.parent_path(), ec)) {
    // rfind with position 0 tests only for the prefix, so another store's temporaries are kept.
    if (entry.path().filename().string().rfind(prefix, 0) == 0) fs::remove(entry.path(), ec);
  }
}

std::string set_aside_name(const std::string& file_name, std::time_t when) {
  std::tm tm{};
  // gmtime_r gives UTC, so the stamp does not depend on the local time zone.
  gmtime_r(&when, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%S", &tm);
  return file_name + ".rusak-" + stamp;
}

}  // namespace marvoki::plugins::store
