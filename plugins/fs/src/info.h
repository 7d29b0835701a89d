#pragma once
#include <sys/stat.h>

#include <filesystem>

#include "shell/json.h"

namespace marvoki::plugins::fs {

// The file information the page gets from stat, lstat and fstat: isFile, isDirectory,
// isSymlink, size, mtime, atime and birthtime (ms since the epoch, null when unknown),
// readonly, and the Unix fields.
shell::Json info_json(const struct statx& st);

// statx of a path (following links or not) or of an open descriptor (path empty). Throws with a
// text naming the path.
shell::Json stat_path(const std::filesystem::path& path, bool follow);
shell::Json stat_fd(int fd, const std::filesystem::path& path);

// "<what> `<path>`: <system error>"
std::string os_error(const char* what, const std::filesystem::path& path, int code);

}  // namespace marvoki::plugins::fs
