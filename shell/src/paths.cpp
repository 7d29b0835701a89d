/*
 * Builds the application's folders from the process environment along the XDG base directory
 * rules, each per-application folder being a base folder joined with the identifier.
 * Paths::from_environment reads HOME and the XDG variables once and fills every field, and
 * Paths::variable then maps a fixed set of upper-case names onto those fields. Values that are
 * empty or relative fall back to defaults under the home folder.
 */
#include "shell/paths.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace shell {
namespace fs = std::filesystem;

namespace {

// An unset variable and an empty one both come back as empty text, so callers only test for
// emptiness.
std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

fs::path xdg(const char* name, const fs::path& fallback) {
  std::string v = env(name);
  // XDG: a relative value is invalid and ignored.
  if (!v.empty() && v.front() == '/') return fs::path(v);
  return fallback;
}

// The XDG download folder from user-dirs.dirs, else ~/Downloads.
fs::path download_dir(const fs::path& home, const fs::path& config_home) {
  // The environment variable wins; otherwise the first XDG_DOWNLOAD_DIR line of user-dirs.dirs
  // that yields an absolute path, after one pair of quotes is stripped and a leading $HOME
  // replaced: with home /home/u, XDG_DOWNLOAD_DIR="$HOME/Dl" gives /home/u/Dl. A missing file
  // reads as no lines, giving ~/Downloads.
  std::string v = env("XDG_DOWNLOAD_DIR");
  if (!v.empty() && v.front() == '/') return fs::path(v);
  std::ifstream in(config_home / "user-dirs.dirs");
  std::string line;
  while (std::getline(in, line)) {
    const std::string key = "XDG_DOWNLOAD_DIR=";
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    if (value.rfind("$HOME", 0) == 0) value = home.string() + value.substr(5);
    if (!value.empty() && value.front() == '/') return fs::path(value);
  }
  return home / "Downloads";
}

// The folder of the running executable, read from /proc/self/exe; when that link cannot be read,
// the working folder instead.
fs::path executable_dir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path(ec) : exe.parent_path();
}

}  // namespace

Paths Paths::from_environment(std::string_view identifier) {
  Paths p;
  // With HOME unset or empty the root folder stands in as home, so the fallbacks become /.config,
  // /.local/share and /.cache.
  fs::path home = env("HOME").empty() ? fs::path("/") : fs::path(env("HOME"));
  fs::path config_home = xdg("XDG_CONFIG_HOME", home / ".config");
  fs::path data_home = xdg("XDG_DATA_HOME", home / ".local" / "share");
  fs::path cache_home = xdg("XDG_CACHE_HOME", home / ".cache");
  std::string id(identifier);
  p.home = home;
  p.config = config_home / id;
  p.data = data_home / id;
  // Local data is the same folder as data.
  p.local_data = data_home / id;
  p.cache = cache_home / id;
  p.log = data_home / id / "logs";
  p.download = download_dir(home, config_home);
  p.temp = xdg("TMPDIR", "/tmp");
  std::string runtime = env("XDG_RUNTIME_DIR");
  // Without an absolute XDG_RUNTIME_DIR the runtime folder is runtime-<uid> under the temporary
  // folder, e.g. /tmp/runtime-1000 for uid 1000.
  p.runtime = (!runtime.empty() && runtime.front() == '/')
                  ? fs::path(runtime)
                  : p.temp / ("runtime-" + std::to_string(getuid()));
  p.resource = executable_dir();
  return p;
}

// Names are compared exactly, so unknown names and any change of case give nullopt.
std::optional<fs::path> Paths::variable(std::string_view name) const {
  if (name == "APPCONFIG") return config;
  if (name == "APPDATA") return data;
  if (name == "APPLOCALDATA") return local_data;
  if (name == "APPCACHE") return cache;
  if (name == "APPLOG") return log;
  if (name == "DOWNLOAD") return download;
  if (name == "HOME") return home;
  if (name == "TEMP") return temp;
  if (name == "RESOURCE") return resource;
  return std::nullopt;
}

}  // namespace shell
