/*
 * Implements the "path" command group as text operations on POSIX paths, plus resolve_directory,
 * which looks up a named folder in the app's paths. normalize, join and resolve all rebuild their
 * result through resolve_dots. basename, dirname and extname trim trailing slashes first.
 * Arguments are read through the Invocation, and a wrongly typed argument throws ArgumentError for
 * the router to turn into a rejection.
 */
#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

#include "builtin/builtin_plugins.h"
#include "path_segments.h"
#include "shell/app.h"
#include "shell/invocation.h"
#include "shell/json.h"

namespace shell::builtin {

namespace {
// POSIX path texts, worked on as text: no file is looked at, nothing needs to exist.

// "." and ".." resolved; ".." above the start kept for relative paths, dropped for absolute.
std::string resolve_dots(std::string_view path, bool absolute) {
  // Example: "a/../../b" (relative) pushes "a", pops it for the first "..", keeps the second "..",
  // then adds "b", giving "../b". For the absolute "/../b" the leading ".." is dropped, giving
  // "b"; the caller puts the slash back.
  std::vector<std::string_view> parts;
  for (std::string_view part : path_segments(path)) {
    if (part == "..") {
      // A ".." is never popped by a later "..", so "../.." still climbs two levels.
      if (!parts.empty() && parts.back() != "..") {
        parts.pop_back();
      } else if (!absolute) {
        parts.push_back(part);
      }
      continue;
    }
    parts.push_back(part);
  }
  std::string out;
  for (auto p : parts) {
    if (!out.empty()) out += '/';
    out += p;
  }
  return out;
}

// Example: "/a/b/../" is absolute with a trailing slash; resolve_dots gives "a", the trailing
// slash makes "a/", and the result is "/a/". "" and "a/.." both give ".", while "/" gives "/".
std::string normalize(std::string_view path) {
  if (path.empty()) return ".";
  bool absolute = path.front() == '/';
  bool trailing = path.back() == '/';
  std::string out = resolve_dots(path, absolute);
  if (out.empty() && !absolute) out = ".";
  if (!out.empty() && trailing && out != ".") out += '/';
  return absolute ? "/" + out : out;
}

// Empty parts are skipped. A later absolute part is appended after a slash rather than starting
// over; that is what resolve does differently.
std::string join(const std::vector<std::string>& paths) {
  std::string joined;
  for (const auto& p : paths) {
    if (p.empty()) continue;
    if (!joined.empty()) joined += '/';
    joined += p;
  }
  return normalize(joined);
}

// Parts are walked from the last to the first, each prepended, stopping after the first absolute
// one: ["/x","a","/y","b"] gives "/y/b". When no part is absolute, the working directory is
// prepended. If getcwd fails, cwd stays empty and the result is rooted at "/".
std::string resolve(const std::vector<std::string>& paths) {
  std::string resolved;
  bool absolute = false;
  for (auto it = paths.rbegin(); it != paths.rend() && !absolute; ++it) {
    if (it->empty()) continue;
    resolved = resolved.empty() ? *it : *it + "/" + resolved;
    absolute = it->front() == '/';
  }
  if (!absolute) {
    std::string cwd;
    if (char* c = getcwd(nullptr, 0)) {
      cwd = c;
      free(c);
    }
    resolved = cwd + "/" + resolved;
  }
  return "/" + resolve_dots(resolved, true);
}

// A lone "/" is kept, so the root stays the root.
std::string_view trim_trailing_slashes(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  return path;
}

// The extension is removed only when the base is longer than it: basename("a.txt", ".txt") is "a",
// but basename(".txt", ".txt") stays ".txt".
std::string basename(std::string_view path, std::string_view ext) {
  path = trim_trailing_slashes(path);
  if (path == "/") return "";
  std::string_view base =
      path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1);
  if (!ext.empty() && base.size() > ext.size() && base.substr(base.size() - ext.size()) == ext) {
    base.remove_suffix(ext.size());
  }
  return std::string(base);
}

// "/a/b/" trims to "/a/b", and the last slash gives "/a". "/a" leaves an empty directory part,
// which becomes "/". "a" has no slash and gives ".".
std::string dirname(std::string_view path) {
  if (path.empty()) return ".";
  path = trim_trailing_slashes(path);
  std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  std::string_view dir = trim_trailing_slashes(path.substr(0, slash));
  return dir.empty() ? "/" : std::string(dir);
}

// The last dot counts only if it is not the first character: "a.tar.gz" gives ".gz", ".bashrc"
// gives "", and "a." gives ".".
std::string extname(std::string_view path) {
  std::string base = basename(path, {});
  std::size_t dot = base.rfind('.');
  if (dot == std::string::npos || dot == 0 || base == "..") return "";
  return base.substr(dot);
}

// The whole list is refused at the first item that is not a text.
std::vector<std::string> string_list(const Invocation& call, const std::string& key) {
  const Json& v = call.arg(key);
  if (!v.is_array()) throw ArgumentError(call.argument_error(key, "expected a list of texts"));
  std::vector<std::string> out;
  for (const auto& item : v) {
    if (!item.is_string()) {
      throw ArgumentError(call.argument_error(key, "expected a list of texts"));
    }
    out.push_back(item.get<std::string>());
  }
  return out;
}

class PathPlugin final : public Plugin {
 public:
  std::string name() const override { return "path"; }
  bool invoke(App& app, Invocation& call) override {
    const std::string& n = call.name;
    if (n == "resolve_directory") {
      call.resolver.resolve(resolve_directory(app, call));
    } else if (n == "join") {
      call.resolver.resolve(join(string_list(call, "paths")));
    } else if (n == "resolve") {
      call.resolver.resolve(resolve(string_list(call, "paths")));
    } else if (n == "normalize") {
      call.resolver.resolve(normalize(call.string_arg("path")));
    } else if (n == "basename") {
      std::string path = call.string_arg("path");
      call.resolver.resolve(basename(path, call.optional_string_arg("ext").value_or("")));
    } else if (n == "dirname") {
      call.resolver.resolve(dirname(call.string_arg("path")));
    } else if (n == "extname") {
      call.resolver.resolve(extname(call.string_arg("path")));
    } else if (n == "is_absolute") {
      std::string path = call.string_arg("path");
      call.resolver.resolve(!path.empty() && path.front() == '/');
    } else {
      return false;
    }
    return true;
  }

 private:
  // An unknown directory name is an argument error, while a known name with no folder on this
  // system is a runtime error. An absolute "path" is refused; a relative one is joined under the
  // folder and normalized.
  static std::string resolve_directory(const App& app, const Invocation& call) {
    std::string name = call.string_arg("directory");
    std::optional<std::filesystem::path> folder = app.paths().variable(name);
    if (!folder) {
      throw ArgumentError(call.argument_error("directory", "unknown directory `" + name + "`"));
    }
    if (folder->empty()) throw std::runtime_error("the directory " + name + " is not known");
    std::optional<std::string> path = call.optional_string_arg("path");
    if (!path || path->empty()) return normalize(folder->string());
    if (path->front() == '/') {
      throw ArgumentError(call.argument_error("path", "must be relative to the directory"));
    }
    return join({folder->string(), *path});
  }
};
}  // namespace

std::unique_ptr<Plugin> make_path_plugin() {
  return std::make_unique<PathPlugin>();
}

}  // namespace shell::builtin
