/*
 * Turns a path argument into an absolute, normalised path and admits it only when the fs global
 * scope of the permission table allows it or when its resolved form was granted at run time.
 * absolute checks the argument and joins a relative path to its base directory. target checks the
 * path as a whole. entry checks the resolved parent folder and the entry, then puts the entry's
 * own name back on the folder. The granted set is read by commands on worker threads and grown by
 * grant, so every access to it holds the mutex.
 */
#include "guard.h"

#include "args.h"
#include "shell/app.h"
#include "shell/invocation.h"
#include "shell/scope.h"

namespace marvoki::plugins::fs {
namespace stdfs = std::filesystem;

namespace {
// With no permission table, a default-constructed scope is used; it is a function-local static, so
// the reference returned lives for the whole run.
const shell::acl::Scope& scope_of(const shell::App& app) {
  static const shell::acl::Scope none;
  const auto* table = app.context().acl;
  return table ? table->global_scope("fs") : none;
}
}  // namespace

std::string forbidden(const stdfs::path& path) {
  return "forbidden path: " + path.string() + " is outside the allowed scope";
}

void Guard::grant(const stdfs::path& path) {
  auto resolved = shell::resolve_path(path);
  // A path that cannot be resolved is not recorded, so it stays ungranted.
  if (!resolved) return;
  std::lock_guard lock(mutex_);
  granted_.insert(*resolved);
}

bool Guard::granted(const stdfs::path& resolved) const {
  std::lock_guard lock(mutex_);
  return granted_.count(resolved) > 0;
}

stdfs::path Guard::absolute(const shell::App& app, const shell::Invocation& call,
                            const std::string& key, const std::string& base_key) const {
  std::string text = call.string_arg(key);
  // Refused here so that an empty argument never becomes the base directory itself.
  if (text.empty()) throw shell::ArgumentError(call.argument_error(key, "the path is empty"));
  if (text.find('\0') != std::string::npos) {
    throw shell::ArgumentError(call.argument_error(key, "the path holds a NUL character"));
  }
  stdfs::path path(text);
  std::optional<stdfs::path> base = base_dir(app, call, base_key);
  if (path.is_relative()) {
    if (!base) {
      throw shell::ArgumentError(
          call.argument_error(key, "a relative path needs a base directory (options.baseDir)"));
    }
    path = *base / path;
  }
  path = path.lexically_normal();
  // Example: "/a/b/" stays "/a/b/" after normalising, with an empty filename, and becomes "/a/b";
  // the root "/" is left as it is.
  if (!path.has_filename() && path.has_parent_path() && path != path.root_path()) {
    path = path.parent_path();  // "folder/" names the folder
  }
  return path;
}

stdfs::path Guard::target(const shell::App& app, const shell::Invocation& call,
                          const std::string& key, const std::string& base_key) const {
  stdfs::path path = absolute(app, call, key, base_key);
  // The scope decides first. Only when it refuses does the granted set count, and then only for
  // that exact resolved path, so a grant never covers siblings or children.
  if (auto ok = shell::allowed_path(scope_of(app), app.paths(), path)) return *ok;
  auto resolved = shell::resolve_path(path);
  if (resolved && granted(*resolved)) return *resolved;
  throw std::runtime_error(forbidden(path));
}

stdfs::path Guard::entry(const shell::App& app, const shell::Invocation& call,
                         const std::string& key, const std::string& base_key, bool tree) const {
  stdfs::path path = absolute(app, call, key, base_key);
  // Example: "base/." normalises to "base/", and absolute trims that to "base", which does have a
  // filename.
  if (!path.has_filename()) throw std::runtime_error(forbidden(path));
  const auto& scope = scope_of(app);
  auto resolved = shell::resolve_path(path);
  auto folder = shell::resolve_path(path.parent_path());
  bool ok = resolved && folder && shell::path_allowed(scope, app.paths(), *folder) &&
            (tree ? shell::allowed_tree(scope, app.paths(), path).has_value()
                  : shell::path_allowed(scope, app.paths(), path));
  // A grant admits a single entry and never a tree, so recursive remove and rename still need the
  // scope.
  if (!ok && !(resolved && !tree && granted(*resolved))) throw std::runtime_error(forbidden(path));
  if (!folder) throw std::runtime_error(forbidden(path));
  // The resolved folder joined with the unresolved name, so a symbolic link is acted on itself.
  return *folder / path.filename();
}

}  // namespace marvoki::plugins::fs
