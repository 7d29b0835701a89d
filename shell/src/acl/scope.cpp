/*
 * Decides whether file paths and opener addresses fall inside a permission scope. A path is first
 * resolved part by part as the system would (links followed, "." and ".." applied) and split into
 * names. Each allow or deny value is compiled into literal, glob and any-depth parts, with a
 * leading variable replaced by its own resolved folder, and matched recursively against those
 * names. Deny values are checked before allow values. allowed_tree repeats the deny check in a
 * mode where a path that ends early still counts, which covers everything beneath it. Patterns are
 * compiled anew on every check.
 */
#include "shell/scope.h"

#include <algorithm>
#include <deque>

#include "path_segments.h"
#include "shell/utf8.h"

namespace shell {

namespace fs = std::filesystem;

namespace {

// Counts every link followed in one resolve, not each part separately, so a chain of 41 links
// fails as well.
constexpr int kMaxLinks = 40;  // as many as the system follows before it reports a loop

// One part of a compiled path pattern.
struct Part {
  enum Kind { Literal, Glob, AnyDepth } kind;
  std::string text;
};
using Pattern = std::vector<Part>;

// Names below the root, skipping empty parts such as the one a trailing "/" leaves: "/a/b/" gives
// {"a", "b"}.
std::vector<std::string> parts_of(const fs::path& path) {
  std::vector<std::string> parts;
  for (const auto& p : path.relative_path()) {
    if (!p.empty()) parts.push_back(p.string());
  }
  return parts;
}

// The text of a pattern value: {"path": text} or a plain text.
const std::string* value_text(const Json& value, const char* key) {
  if (value.is_string()) return value.get_ptr<const std::string*>();
  if (value.is_object()) {
    auto it = value.find(key);
    if (it != value.end() && it->is_string()) return it->get_ptr<const std::string*>();
  }
  return nullptr;
}

// Compiles "$VAR/rest" or "/abs/rest"; nullopt when the pattern cannot match anything.
std::optional<Pattern> compile(std::string_view text, const Paths& paths) {
  Pattern pattern;
  std::string_view rest = text;
  if (!rest.empty() && rest.front() == '$') {
    std::size_t slash = rest.find('/');
    // For "$HOME/x" the slash is at 5, so the name is the 4 characters "HOME". Without a slash,
    // substr to npos takes everything after "$".
    std::string_view name = rest.substr(1, slash == std::string_view::npos ? slash : slash - 1);
    std::optional<fs::path> folder = paths.variable(name);
    // A variable that is unknown, or that names a relative folder, makes the whole pattern match
    // nothing.
    if (!folder || !folder->is_absolute()) return std::nullopt;
    // The variable's folder is resolved the way checked paths are, so a folder reached through a
    // link still matches its own contents. When resolving fails, the plain normalized folder is
    // used instead.
    fs::path base = resolve_path(*folder).value_or(folder->lexically_normal());
    for (auto& p : parts_of(base)) pattern.push_back({Part::Literal, std::move(p)});
    // rest keeps its leading "/", so it is split below just like an absolute pattern.
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
  } else if (rest.empty() || rest.front() != '/') {
    return std::nullopt;
  }
  for (std::string_view part : path_segments(rest)) {
    // A ".." in a pattern is refused rather than applied, so no pattern can climb out of its
    // variable's folder.
    if (part == "..") return std::nullopt;
    if (part == "**") {
      pattern.push_back({Part::AnyDepth, {}});
    } else {
      pattern.push_back(
          {part.find_first_of("*?") == std::string_view::npos ? Part::Literal : Part::Glob,
           std::string(part)});
    }
  }
  return pattern;
}

// Matches the pattern from part i against the path from part j. With below set, a path that
// ends while the pattern goes on counts as a match (something below the path could match).
bool match(const Pattern& pattern, std::size_t i, const std::vector<std::string>& path,
           std::size_t j, bool below) {
  if (j == path.size() && below) return true;
  if (i == pattern.size()) return j == path.size();
  const Part& part = pattern[i];
  if (part.kind == Part::AnyDepth) {
    for (std::size_t k = j; k <= path.size(); ++k) {
      if (match(pattern, i + 1, path, k, below)) return true;
    }
    return false;
  }
  // A literal or glob part needs a name to compare, and the path has run out.
  if (j == path.size()) return false;
  bool same =
      part.kind == Part::Literal ? part.text == path[j] : acl::glob_match(part.text, path[j]);
  return same && match(pattern, i + 1, path, j + 1, below);
}

bool any_match(const std::vector<Json>& values, const Paths& paths,
               const std::vector<std::string>& path, bool below) {
  return std::any_of(values.begin(), values.end(), [&](const Json& v) {
    const std::string* text = value_text(v, "path");
    // Values that are neither text nor an object with a text "path" are skipped, and patterns that
    // do not compile match nothing.
    if (!text) return false;
    std::optional<Pattern> pattern = compile(*text, paths);
    return pattern && match(*pattern, 0, path, 0, below);
  });
}

}  // namespace

std::optional<fs::path> resolve_path(const fs::path& path) {
  const std::string& text = path.native();
  // An empty path, or one with an embedded NUL, is refused before the file system is touched.
  if (text.empty() || text.find('\0') != std::string::npos) return std::nullopt;
  std::error_code ec;
  fs::path absolute = path.is_absolute() ? path : fs::current_path(ec) / path;
  if (ec) return std::nullopt;

  std::vector<std::string> first = parts_of(absolute);
  std::deque<std::string> todo(first.begin(), first.end());
  fs::path result = "/";
  int links = 0;
  while (!todo.empty()) {
    std::string part = std::move(todo.front());
    todo.pop_front();
    if (part == ".") continue;
    if (part == "..") {
      // ".." applies to what has been resolved so far, with links already followed. At "/" it
      // stays "/", since the root has no parent.
      result = result.parent_path();
      continue;
    }
    fs::path next = result / part;
    fs::file_status status = fs::symlink_status(next, ec);
    if (status.type() == fs::file_type::not_found) {
      // Every later part is then missing as well, so a path to a file not yet created still
      // resolves.
      result = std::move(next);  // not there yet: taken as written
      continue;
    }
    if (ec) return std::nullopt;
    if (!fs::is_symlink(status)) {
      // Only a folder can have parts below it.
      if (!fs::is_directory(status) && !todo.empty()) return std::nullopt;
      result = std::move(next);
      continue;
    }
    if (++links > kMaxLinks) return std::nullopt;
    fs::path target = fs::read_symlink(next, ec);
    if (ec || target.empty()) return std::nullopt;
    // An absolute target restarts from the root. A relative one goes on from the link's folder,
    // because result still names that folder.
    if (target.is_absolute()) result = "/";
    std::vector<std::string> more = parts_of(target);
    // Target names go in front of the remaining ones: for "/l/c" with l pointing to "x/y", the
    // walk next takes x, then y, then c.
    todo.insert(todo.begin(), more.begin(), more.end());
  }
  return result;
}

std::optional<fs::path> allowed_path(const acl::Scope& scope, const Paths& paths,
                                     const fs::path& path) {
  std::optional<fs::path> resolved = resolve_path(path);
  if (!resolved) return std::nullopt;
  std::vector<std::string> parts = parts_of(*resolved);
  // A path passes only when no deny value matches and some allow value does.
  if (any_match(scope.deny, paths, parts, false)) return std::nullopt;
  if (!any_match(scope.allow, paths, parts, false)) return std::nullopt;
  return resolved;
}

bool path_allowed(const acl::Scope& scope, const Paths& paths, const fs::path& path) {
  return allowed_path(scope, paths, path).has_value();
}

std::optional<fs::path> allowed_tree(const acl::Scope& scope, const Paths& paths,
                                     const fs::path& path) {
  std::optional<fs::path> resolved = allowed_path(scope, paths, path);
  // Repeats the deny check with below set, so a denied "$APPDATA/keys" fails a tree operation on
  // $APPDATA as a whole.
  if (!resolved || any_match(scope.deny, paths, parts_of(*resolved), true)) return std::nullopt;
  return resolved;
}

bool url_allowed(const acl::Scope& scope, std::string_view url) {
  // Empty or non-UTF-8 addresses fail before any pattern is looked at.
  if (url.empty() || !is_utf8(url)) return false;
  if (std::any_of(url.begin(), url.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        // Refuses spaces, all control characters and DEL.
        return u <= 0x20 || u == 0x7F;
      })) {
    return false;
  }
  auto any = [&](const std::vector<Json>& values) {
    return std::any_of(values.begin(), values.end(), [&](const Json& v) {
      const std::string* pattern = value_text(v, "url");
      // URL patterns match the whole text, and "*" may cross "/"; no path resolution happens here.
      return pattern && acl::glob_match(*pattern, url);
    });
  };
  // Deny wins here too, and an empty allow list lets nothing through.
  return !any(scope.deny) && any(scope.allow);
}

acl::Scope path_scope(const std::vector<std::string>& allow, const std::vector<std::string>& deny) {
  acl::Scope scope;
  for (const auto& p : allow) scope.allow.push_back(Json{{"path", p}});
  for (const auto& p : deny) scope.deny.push_back(Json{{"path", p}});
  return scope;
}

acl::Scope local_file_scope(const Context& context) {
  acl::Scope scope = path_scope(context.asset_scope);
  // With an ACL present, its "fs" deny list replaces the scope's empty one; the allow side stays
  // the asset patterns.
  if (context.acl) scope.deny = context.acl->global_scope("fs").deny;
  return scope;
}

}  // namespace shell
