/*
 * Builds a permission Table from a resolved JSON document and a separate manifest map, checking
 * the shape of each part as it reads it. Small helpers each read one piece: a required member, a
 * list of texts, one command entry, a command map, or an allow/deny scope. from_json calls them in
 * turn and fills a Resolved, which it moves into the Table together with the manifests. Every
 * failed check throws std::invalid_argument with a message that starts "permission table: " and
 * names the place in the document, so a Table is built only once every check has passed.
 */
#include <stdexcept>

#include "shell/acl.h"

namespace shell::acl {

namespace {

[[noreturn]] void bad(const std::string& what) {
  throw std::invalid_argument("permission table: " + what);
}

// A value that is not an object counts as missing the key, so callers can pass any JSON value and
// get the same "missing" message.
const Json& member(const Json& object, const char* key, const std::string& where) {
  if (!object.is_object() || !object.contains(key)) bad(where + ": missing \"" + key + "\"");
  return object.at(key);
}

std::vector<std::string> strings(const Json& list, const std::string& where) {
  if (!list.is_array()) bad(where + ": expected a list");
  std::vector<std::string> out;
  for (const Json& item : list) {
    if (!item.is_string()) bad(where + ": expected texts");
    out.push_back(item.get<std::string>());
  }
  return out;
}

// The members "local", "windows", "webviews" and "scope" are all required. "scope" may be null,
// which leaves e.scope as Entry's default.
Entry entry_from(const Json& j, const std::string& where) {
  Entry e;
  const Json& local = member(j, "local", where);
  if (!local.is_boolean()) bad(where + ": \"local\" must be a boolean");
  e.local_only = local.get<bool>();
  e.windows = strings(member(j, "windows", where), where + " windows");
  e.webviews = strings(member(j, "webviews", where), where + " webviews");
  const Json& scope = member(j, "scope", where);
  if (scope.is_number_integer()) {
    e.scope = scope.get<int>();
  } else if (!scope.is_null()) {
    bad(where + ": \"scope\" must be a number or null");
  }
  return e;
}

// Each command must map to a non-empty list, so {"x": []} under "allowed" fails with "allowed x:
// no entries".
CommandMap commands_from(const Json& j, const std::string& where) {
  if (!j.is_object()) bad(where + ": expected an object");
  CommandMap map;
  for (const auto& [command, entries] : j.items()) {
    if (!entries.is_array() || entries.empty()) bad(where + " " + command + ": no entries");
    auto& list = map[command];
    for (const Json& e : entries) list.push_back(entry_from(e, where + " " + command));
  }
  return map;
}

// Both "allow" and "deny" must be present, even when empty. Their values are kept as raw JSON
// objects, in order.
Scope scope_from(const Json& j, const std::string& where) {
  Scope s;
  for (const char* key : {"allow", "deny"}) {
    const Json& list = member(j, key, where);
    if (!list.is_array()) bad(where + ": \"" + key + "\" must be a list");
    for (const Json& v : list) {
      if (!v.is_object()) bad(where + ": scope values must be objects");
      (std::string_view(key) == "allow" ? s.allow : s.deny).push_back(v);
    }
  }
  return s;
}

}  // namespace

Table Table::from_json(const Json& resolved, Json manifests) {
  if (!resolved.is_object()) bad("expected an object");
  if (!manifests.is_object()) bad("the manifest map must be an object");
  Resolved r;
  const Json& app_acl = member(resolved, "app_acl", "table");
  if (!app_acl.is_boolean()) bad("\"app_acl\" must be a boolean");
  r.app_acl = app_acl.get<bool>();
  r.allowed = commands_from(member(resolved, "allowed", "table"), "allowed");
  r.denied = commands_from(member(resolved, "denied", "table"), "denied");
  const Json& command_scopes = member(resolved, "command_scopes", "table");
  if (!command_scopes.is_object()) bad("\"command_scopes\" must be an object");
  // Keys are texts, so each one is read with stoi and must be used up entirely. "12" gives 12, but
  // "12a" stops after 2 characters and is refused. "abc", or a number too large for int, throws
  // from stoi and is refused the same way.
  for (const auto& [number, scope] : command_scopes.items()) {
    int n = 0;
    try {
      std::size_t used = 0;
      n = std::stoi(number, &used);
      if (used != number.size()) throw std::invalid_argument(number);
    } catch (const std::exception&) {
      bad("command scope " + number + ": not a number");
    }
    r.command_scopes[n] = scope_from(scope, "command scope " + number);
  }
  const Json& global = member(resolved, "global_scopes", "table");
  if (!global.is_object()) bad("\"global_scopes\" must be an object");
  for (const auto& [plugin, scope] : global.items()) {
    r.global_scopes[plugin] = scope_from(scope, "global scope " + plugin);
  }
  // The manifests are taken by value and moved in; they are checked only for being an object.
  r.manifests = std::move(manifests);
  return Table(std::move(r));
}

}  // namespace shell::acl
