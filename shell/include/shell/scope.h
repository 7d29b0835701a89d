#pragma once
// Scope checks of the file commands, the opener and the local-file protocol.
//
// A path pattern is a path variable ($APPCONFIG, $APPDATA, $APPLOCALDATA, $APPCACHE, $APPLOG,
// $DOWNLOAD, $HOME, $TEMP, $RESOURCE) or an absolute path, followed by "/"-separated parts in
// which "*" stands for any run of characters inside one part (never a "/"), "?" for one
// character and a part "**" for any number of parts, none included ("$APPDATA/**" covers the
// folder itself and everything below it). A pattern with an unknown variable matches nothing.
//
// A path is checked after it is made absolute and resolved the way the system would open it:
// "." and ".." removed and every symbolic link followed (a dangling one too), the part that does
// not exist yet taken as written. So neither ".." nor a link can leave an allowed folder. A path
// passes when it matches an allowed pattern and no denied one: a denied pattern always wins.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/acl.h"
#include "shell/context.h"
#include "shell/paths.h"

namespace shell {

// The path as the system would reach it (see above); nullopt for an empty path, a path with a
// NUL character, a link loop or a folder that cannot be examined.
std::optional<std::filesystem::path> resolve_path(const std::filesystem::path& path);

// The resolved path when it passes the scope; nullopt otherwise. Callers should act on the
// returned path, not on the one they were given.
std::optional<std::filesystem::path> allowed_path(const acl::Scope& scope, const Paths& paths,
                                                  const std::filesystem::path& path);

bool path_allowed(const acl::Scope& scope, const Paths& paths, const std::filesystem::path& path);

// For work on a whole tree (a recursive remove, a rename or copy of a folder): the path passes
// and no denied pattern can match the path or anything below it. The resolved path or nullopt.
std::optional<std::filesystem::path> allowed_tree(const acl::Scope& scope, const Paths& paths,
                                                  const std::filesystem::path& path);

// The opener's check of an address against {"url": pattern} values, where "*" stands for any
// run of characters ("https://*"). Addresses with spaces, control characters or invalid UTF-8
// are refused.
bool url_allowed(const acl::Scope& scope, std::string_view url);

// A scope of {"path": pattern} values from plain pattern texts ("$APPLOCALDATA/**").
acl::Scope path_scope(const std::vector<std::string>& allow,
                      const std::vector<std::string>& deny = {});

// The scope of the local-file protocol: the context's asset patterns, with the file plugin's
// denied paths (the web view's own data below the local data folder) denied here as well.
acl::Scope local_file_scope(const Context& context);

}  // namespace shell
