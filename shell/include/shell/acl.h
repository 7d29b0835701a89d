#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/json.h"

namespace shell::acl {

// Where a call comes from: the application's own page (the embedded files) or anything else.
enum class Origin { App, Remote };

// One permission entry of an allowed command.
struct Entry {
  bool local_only = true;             // admits only the application's own page
  std::vector<std::string> windows;   // glob patterns of window labels
  std::vector<std::string> webviews;  // glob patterns of web view labels
  std::optional<int> scope;           // command scope number, if any
  bool operator==(const Entry&) const = default;
};

// The allowed and denied scope values that one plugin applies to its arguments.
struct Scope {
  std::vector<Json> allow;
  std::vector<Json> deny;
};

struct Admission {
  bool admitted = false;
  std::vector<Entry> entries;  // the entries that matched (empty for host commands)
  std::string error;           // the refusal text when not admitted
};

using CommandMap = std::map<std::string, std::vector<Entry>, std::less<>>;

// Everything the resolution of the capabilities against the manifests produced.
struct Resolved {
  bool app_acl = false;  // the host's own commands need an entry too
  CommandMap allowed;    // full command text -> entries, sorted by command text
  CommandMap denied;
  std::map<int, Scope> command_scopes;
  std::map<std::string, Scope, std::less<>> global_scopes;  // plugin name -> scope
  Json manifests = Json::object();  // manifest name -> manifest, carried beside the table
};

// The resolved permission table for this platform. Read-only once built.
class Table {
 public:
  // The compiled-in table of this program, built on first use.
  static const Table& resolved();

  // A table from its JSON form ({"app_acl", "allowed", "denied", "command_scopes",
  // "global_scopes"}) and a manifest map. Throws std::invalid_argument on a malformed value.
  static Table from_json(const Json& resolved, Json manifests);

  explicit Table(Resolved data);

  // Admission of one call (plugin or host command) from the given window and web view.
  Admission admit(std::string_view command, std::string_view window, std::string_view webview,
                  Origin origin) const;

  // Global scope of a plugin ("fs", "opener"); empty lists for every other plugin.
  const Scope& global_scope(std::string_view plugin) const;

  const Resolved& data() const { return data_; }

 private:
  Resolved data_;
  Scope empty_;
};

// Glob match of a label or text: "*" stands for any run of characters, "?" for one character;
// everything else matches itself.
bool glob_match(std::string_view pattern, std::string_view text);

}  // namespace shell::acl
