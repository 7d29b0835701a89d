#pragma once
#include <memory>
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

// The resolved permission table for this platform, built once.
class Table {
 public:
  // The compiled-in table of this program.
  static const Table& resolved();

  // Admission of one call (plugin or host command) from the given window and web view.
  Admission admit(std::string_view command, std::string_view window, std::string_view webview,
                  Origin origin) const;

  // Global scope of a plugin ("fs", "opener"); empty lists for every other plugin.
  const Scope& global_scope(std::string_view plugin) const;

  struct Impl;
  explicit Table(std::unique_ptr<Impl> impl);
  ~Table();
  const Impl& impl() const { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace shell::acl
