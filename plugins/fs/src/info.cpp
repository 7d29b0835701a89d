/*
 * Turns statx results into the JSON object the page receives, and formats OS error texts.
 * stat_path and stat_fd both ask for the basic fields plus birth time and pass the result to
 * info_json. info_json leaves a time null when the kernel did not set its bit in stx_mask.
 */
#include "info.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace marvoki::plugins::fs {

namespace {
shell::Json millis(const struct statx_timestamp& t, bool known) {
  if (!known) return nullptr;
  // Example: 1.5 s past the epoch is tv_sec 1 and tv_nsec 500000000, which gives 1000 + 500 =
  // 1500.
  return static_cast<std::int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Birth time is not part of the basic stats, so it is asked for separately.
constexpr unsigned kWanted = STATX_BASIC_STATS | STATX_BTIME;
}  // namespace

std::string os_error(const char* what, const std::filesystem::path& path, int code) {
  return std::string(what) + " `" + path.string() + "`: " + std::strerror(code);
}

shell::Json info_json(const struct statx& st) {
  mode_t type = st.stx_mode & S_IFMT;
  return {
      {"isFile", type == S_IFREG},
      {"isDirectory", type == S_IFDIR},
      {"isSymlink", type == S_IFLNK},
      {"size", st.stx_size},
      {"mtime", millis(st.stx_mtime, st.stx_mask & STATX_MTIME)},
      {"atime", millis(st.stx_atime, st.stx_mask & STATX_ATIME)},
      {"birthtime", millis(st.stx_btime, st.stx_mask & STATX_BTIME)},
      {"readonly", (st.stx_mode & 0222) == 0},
      {"fileAttributes", nullptr},
      {"dev", (static_cast<std::uint64_t>(st.stx_dev_major) << 32) | st.stx_dev_minor},
      {"ino", st.stx_ino},
      {"mode", st.stx_mode},
      {"nlink", st.stx_nlink},
      {"uid", st.stx_uid},
      {"gid", st.stx_gid},
      {"rdev", (static_cast<std::uint64_t>(st.stx_rdev_major) << 32) | st.stx_rdev_minor},
      {"blksize", st.stx_blksize},
      {"blocks", st.stx_blocks},
  };
}

shell::Json stat_path(const std::filesystem::path& path, bool follow) {
  struct statx st {};
  int flags = follow ? 0 : AT_SYMLINK_NOFOLLOW;
  if (::statx(AT_FDCWD, path.c_str(), flags, kWanted, &st) != 0) {
    throw std::runtime_error(os_error("cannot stat", path, errno));
  }
  return info_json(st);
}

shell::Json stat_fd(int fd, const std::filesystem::path& path) {
  struct statx st {};
  // An empty path with AT_EMPTY_PATH makes statx describe the descriptor itself.
  if (::statx(fd, "", AT_EMPTY_PATH, kWanted, &st) != 0) {
    throw std::runtime_error(os_error("cannot stat", path, errno));
  }
  return info_json(st);
}

}  // namespace marvoki::plugins::fs
