#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "shell/acl.h"
#include "shell/json.h"
#include "shell/resolver.h"

namespace shell {

// One admitted call from a page.
struct Invocation {
  std::string command;           // full command text: "api", "plugin:store|get"
  std::string plugin;            // "store" for plugin commands, empty for host commands
  std::string name;              // command name: "get", "api"
  Json args = Json::object();    // the named arguments (always a JSON object)
  std::string window = "main";   // label of the calling window
  std::string webview = "main";  // label of the calling web view
  std::vector<acl::Entry> acl;   // the permission entries that admitted the call
  // Named arguments that the page sent as bytes beside the JSON text; never also in `args`.
  std::map<std::string, std::string> bytes;
  Resolver resolver;

  // Text of the bridge's standard argument error.
  std::string argument_error(const std::string& key, const std::string& reason) const;

  // Typed access to named arguments. Each throws ArgumentError with the standard text when the
  // key is missing (optional_* only when present and of the wrong type).
  std::string string_arg(const std::string& key) const;
  std::optional<std::string> optional_string_arg(const std::string& key) const;
  const Json& arg(const std::string& key) const;
  const Json* optional_arg(const std::string& key) const;  // nullptr when missing or null
  // The bytes of a byte argument; nullptr when the argument did not come as bytes.
  const std::string* byte_arg(const std::string& key) const;
};

// Thrown by argument readers; the router answers the call with what() as the error text.
struct ArgumentError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace shell
