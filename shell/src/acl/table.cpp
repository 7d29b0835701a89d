/*
 * Decides whether one page call may run, using the resolved permission data. admit first looks the
 * command up in the denied map, and only when no denial matches does it look in the allowed map.
 * An entry matches when one of its window or webview patterns globs the call's label and, for
 * local-only entries, the call comes from the App origin. Whether a call needs a matching entry at
 * all depends on its name, origin and app_acl. global_scope hands out scopes per plugin.
 */
#include <algorithm>

#include "shell/acl.h"
#include "shell/utf8.h"

namespace shell::acl {

namespace {

constexpr std::string_view kPluginPrefix = "plugin:";

bool matches(const Entry& entry, std::string_view window, std::string_view webview, Origin origin) {
  // A local-only entry never admits a call from another origin, whatever its labels are.
  if (entry.local_only && origin != Origin::App) return false;
  auto any = [](const std::vector<std::string>& patterns, std::string_view label) {
    return std::any_of(patterns.begin(), patterns.end(),
                       [&](const std::string& p) { return glob_match(p, label); });
  };
  return any(entry.windows, window) || any(entry.webviews, webview);
}

std::vector<Entry> matching(const CommandMap& map, std::string_view command,
                            std::string_view window, std::string_view webview, Origin origin) {
  std::vector<Entry> found;
  auto it = map.find(command);
  if (it == map.end()) return found;
  for (const Entry& e : it->second) {
    if (matches(e, window, webview, origin)) found.push_back(e);
  }
  return found;
}

}  // namespace

Table::Table(Resolved data) : data_(std::move(data)) {}

Admission Table::admit(std::string_view command, std::string_view window, std::string_view webview,
                       Origin origin) const {
  Admission a;
  // A command text that is not UTF-8 names nothing this program offers; the page never sees
  // the broken bytes back.
  bool readable = is_utf8(command);
  bool is_plugin = command.substr(0, kPluginPrefix.size()) == kPluginPrefix;

  std::vector<Entry> entries;
  if (readable && matching(data_.denied, command, window, webview, origin).empty()) {
    entries = matching(data_.allowed, command, window, webview, origin);
  }
  // A matching entry is required for unreadable names, every "plugin:" command, any origin other
  // than App, and every command when app_acl is set.
  bool required = !readable || is_plugin || origin != Origin::App || data_.app_acl;
  if (required && entries.empty()) {
    // utf8_lossy keeps broken bytes out of the error text the page receives.
    a.error = "Command " + utf8_lossy(command) + " not allowed by ACL";
    return a;
  }
  a.admitted = true;
  a.entries = std::move(entries);
  return a;
}

const Scope& Table::global_scope(std::string_view plugin) const {
  auto it = data_.global_scopes.find(plugin);
  // Unknown plugins get the shared empty scope, so the returned reference always refers to a live
  // object.
  return it == data_.global_scopes.end() ? empty_ : it->second;
}

}  // namespace shell::acl
