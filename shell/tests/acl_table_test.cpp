/*
 * Tests the command table built into the program and the admission rules on top of it. The first
 * tests pin down exactly which commands window main may call, how many entries each has, the
 * manifest counts and the global scopes; later ones build small tables by hand to check that
 * denied entries win, that window and web view names match as globs, that malformed table JSON is
 * refused, and that the router consults the table before it looks for a plugin. Admission takes
 * the command, the window label, the web view label and the origin.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "shell/acl.h"
#include "shell/invocation.h"
#include "shell/testing/fake_app.h"

namespace shell::acl {
namespace {

// Every test reads the same resolved table.
const Table& table() {
  return Table::resolved();
}

// The commands of the window `main` and how many entries each one has.
std::map<std::string, std::size_t> expected_commands() {
  // Keys are "plugin:<plugin>|<command>" and values the number of entries each command has; fs
  // commands with 2, 3 or 4 entries are added in separate calls whose names do not overlap.
  std::map<std::string, std::size_t> out;
  auto add = [&](const std::string& plugin, std::vector<std::string> names, std::size_t n = 1) {
    for (const auto& name : names) out["plugin:" + plugin + "|" + name] = n;
  };
  add("portiva", {"check_permissions", "daftar_perangkat", "kirim", "request_permissions"});
  add("app", {"bundle_type", "identifier", "name", "register_listener", "remove_listener",
              "supports_multiple_windows", "version", "shell_version"});
  add("event", {"emit", "emit_to", "listen", "unlisten"}, 2);
  add("image", {"from_bytes", "from_path", "new", "rgba", "size"});
  add("menu", {"append",
               "create_default",
               "get",
               "insert",
               "is_checked",
               "is_enabled",
               "items",
               "new",
               "popup",
               "prepend",
               "remove",
               "remove_at",
               "set_accelerator",
               "set_as_app_menu",
               "set_as_help_menu_for_nsapp",
               "set_as_window_menu",
               "set_as_windows_menu_for_nsapp",
               "set_checked",
               "set_enabled",
               "set_icon",
               "set_text",
               "text"});
  add("path", {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve",
               "resolve_directory"});
  add("resources", {"close"});
  add("tray", {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template",
               "set_icon_with_as_template", "set_menu", "set_show_menu_on_left_click",
               "set_temp_dir_path", "set_title", "set_tooltip", "set_visible"});
  add("webview",
      {"get_all_webviews", "internal_toggle_devtools", "webview_position", "webview_size"});
  add("window", {"activity_name",
                 "available_monitors",
                 "current_monitor",
                 "cursor_position",
                 "get_all_windows",
                 "inner_position",
                 "inner_size",
                 "internal_toggle_maximize",
                 "is_always_on_top",
                 "is_closable",
                 "is_decorated",
                 "is_enabled",
                 "is_focused",
                 "is_fullscreen",
                 "is_maximizable",
                 "is_maximized",
                 "is_minimizable",
                 "is_minimized",
                 "is_resizable",
                 "is_visible",
                 "monitor_from_point",
                 "outer_position",
                 "outer_size",
                 "primary_monitor",
                 "scale_factor",
                 "scene_identifier",
                 "set_fullscreen",
                 "theme",
                 "title"});
  add("deep-link", {"get_current"});
  add("dialog", {"message", "open", "save"});
  add("fs",
      {"copy_file", "fstat", "ftruncate", "lstat", "open", "read", "remove", "rename", "seek",
       "stat", "truncate", "unwatch", "watch", "write", "write_file", "write_text_file"},
      2);
  add("fs",
      {"create", "exists", "mkdir", "read_dir", "read_file", "read_text_file",
       "read_text_file_lines"},
      3);
  add("fs", {"read_text_file_lines_next"}, 4);
  add("notification", {"batch", "cancel", "check_permissions", "create_channel", "delete_channel",
                       "get_active", "get_pending", "is_permission_granted", "list_channels",
                       "notify", "permission_state", "register_action_types", "register_listener",
                       "remove_active", "request_permission", "show"});
  add("opener", {"open_url", "reveal_item_in_dir"});
  add("os", {"arch", "exe_extension", "family", "locale", "os_type", "platform", "version"});
  add("process", {"restart"});
  add("store", {"clear", "delete", "entries", "get", "get_store", "has", "keys", "length", "load",
                "reload", "reset", "save", "set", "values"});
  add("updater", {"check", "download", "download_and_install", "install"});
  return out;
}

// Each entry in the table is expected to equal this one: local pages, the window main, no web view
// pattern and no scope.
const Entry kMainEntry{true, {"main"}, {}, std::nullopt};

TEST(AclTable, AllowsExactlyTheCommandsOfMainWithTheirEntries) {
  // Checked both ways: every command in the table must be expected with its count, and every
  // expected command must then be admitted.
  const auto expected = expected_commands();
  const CommandMap& allowed = table().data().allowed;
  std::size_t entries = 0;
  for (const auto& [command, list] : allowed) {
    entries += list.size();
    auto it = expected.find(command);
    ASSERT_NE(it, expected.end()) << "unexpected command " << command;
    EXPECT_EQ(list.size(), it->second) << command;
    for (const Entry& e : list) EXPECT_EQ(e, kMainEntry) << command;
  }
  // 169 commands with 206 entries: event adds 4 second entries and fs adds 16, 14 and 3 more, so
  // 169 + 37 = 206.
  EXPECT_EQ(allowed.size(), 169u);
  EXPECT_EQ(expected.size(), 169u);
  EXPECT_EQ(entries, 206u);
  EXPECT_TRUE(table().data().denied.empty());
  EXPECT_TRUE(table().data().command_scopes.empty());
  // app_acl is off, so host commands need no entry of their own.
  EXPECT_FALSE(table().data().app_acl);

  for (const auto& [command, count] : expected) {
    // From window main, web view main and the App origin, each command gets as many entries as the
    // table lists.
    Admission a = table().admit(command, "main", "main", Origin::App);
    EXPECT_TRUE(a.admitted) << command << ": " << a.error;
    EXPECT_EQ(a.entries.size(), count) << command;
  }
}

TEST(AclTable, ManifestsHaveTheirCounts) {
  struct Row {
    const char* name;
    std::size_t permissions, sets, defaults;
  };
  // Per manifest: its permissions, its permission sets and the permissions of its default set;
  // only fs has sets.
  const std::vector<Row> rows = {
      {"core", 0, 0, 9},           {"core:app", 30, 0, 8},
      {"core:event", 8, 0, 4},     {"core:image", 10, 0, 5},
      {"core:menu", 44, 0, 22},    {"core:path", 16, 0, 8},
      {"core:resources", 2, 0, 1}, {"core:tray", 24, 0, 12},
      {"core:webview", 36, 0, 4},  {"core:window", 156, 0, 28},
      {"deep-link", 8, 0, 1},      {"dialog", 10, 0, 3},
      {"fs", 138, 153, 3},         {"notification", 32, 0, 16},
      {"opener", 7, 0, 3},         {"os", 16, 0, 7},
      {"portiva", 8, 0, 4},        {"process", 4, 0, 2},
      {"store", 28, 0, 14},        {"updater", 8, 0, 4},
  };
  const Json& manifests = table().data().manifests;
  ASSERT_EQ(manifests.size(), 20u);
  std::size_t permissions = 0, sets = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(manifests.contains(row.name));
    const Json& m = manifests.at(row.name);
    EXPECT_EQ(m.at("permissions").size(), row.permissions);
    EXPECT_EQ(m.at("sets").size(), row.sets);
    EXPECT_EQ(m.at("default").at("permissions").size(), row.defaults);
    permissions += m.at("permissions").size();
    sets += m.at("sets").size();
  }
  // The rows add up to 585 permissions, and all 153 sets belong to fs.
  EXPECT_EQ(permissions, 585u);
  EXPECT_EQ(sets, 153u);
}

TEST(AclTable, PrinterManifestIsTheDesignedOne) {
  const Json& m = table().data().manifests.at("portiva");
  // The printer's default set allows all four of its commands.
  EXPECT_EQ(m.at("default").at("permissions"),
            Json({"allow-check-permissions", "allow-request-permissions", "allow-daftar-perangkat",
                  "allow-kirim"}));
  for (const char* command :
       {"check_permissions", "daftar_perangkat", "kirim", "request_permissions"}) {
    std::string id(command);
    // Permission ids use hyphens, so daftar_perangkat becomes allow-daftar-perangkat and
    // deny-daftar-perangkat.
    std::replace(id.begin(), id.end(), '_', '-');
    const Json& allow = m.at("permissions").at("allow-" + id);
    const Json& deny = m.at("permissions").at("deny-" + id);
    // Each allow permission names only its command, under allow, and each deny permission only
    // under deny, neither limited to platforms.
    EXPECT_EQ(allow.at("commands"), Json({{"allow", {command}}, {"deny", Json::array()}}));
    EXPECT_EQ(deny.at("commands"), Json({{"allow", Json::array()}, {"deny", {command}}}));
    EXPECT_FALSE(allow.contains("platforms"));
  }
}

TEST(AclTable, AdmissionEdgeCases) {
  // A name of 1 << 20 = 1048576 characters.
  const std::string longest(1 << 20, 'a');
  struct Case {
    std::string command;
    std::string window;
    Origin origin;
    bool admitted;
    std::string error;
  };
  auto refused = [](const std::string& text) { return "Command " + text + " not allowed by ACL"; };
  // Host commands, those without the plugin: prefix, pass from App but never from Remote; plugin
  // commands need an entry for the window, the exact lower-case plugin name and exactly one
  // command after the bar. A refused name with an embedded NUL is echoed with its NUL, as the
  // 18-byte expected text shows.
  const std::vector<Case> cases = {
      {"api", "main", Origin::App, true, ""},
      {"api", "main", Origin::Remote, false, refused("api")},
      {"plugin:portiva|kirim", "main", Origin::App, true, ""},
      {"plugin:portiva|kirim", "main", Origin::Remote, false, refused("plugin:portiva|kirim")},
      {"plugin:portiva|kirim", "other", Origin::App, false, refused("plugin:portiva|kirim")},
      {"plugin:process|restart", "main", Origin::App, true, ""},
      {"plugin:process|exit", "main", Origin::App, false, refused("plugin:process|exit")},
      {"plugin:window|set_title", "main", Origin::App, false, refused("plugin:window|set_title")},
      {"plugin:fs|size", "main", Origin::App, false, refused("plugin:fs|size")},
      {"plugin:opener|open_path", "main", Origin::App, false, refused("plugin:opener|open_path")},
      {"plugin:os|hostname", "main", Origin::App, false, refused("plugin:os|hostname")},
      {"plugin:deep-link|register", "main", Origin::App, false,
       refused("plugin:deep-link|register")},
      {"plugin:barcode-scanner|scan", "main", Origin::App, false,
       refused("plugin:barcode-scanner|scan")},
      {"plugin:store|get|x", "main", Origin::App, false, refused("plugin:store|get|x")},
      {"plugin:store|get|", "main", Origin::App, false, refused("plugin:store|get|")},
      {"plugin:store", "main", Origin::App, false, refused("plugin:store")},
      {"plugin:", "main", Origin::App, false, refused("plugin:")},
      {"plugin:|get", "main", Origin::App, false, refused("plugin:|get")},
      {"plugin:Store|get", "main", Origin::App, false, refused("plugin:Store|get")},
      // Host commands go to the dispatcher, which answers a name it does not know.
      {"", "main", Origin::App, true, ""},
      {"", "main", Origin::Remote, false, refused("")},
      {longest, "main", Origin::App, true, ""},
      {"plugin:store|" + longest, "main", Origin::App, false, refused("plugin:store|" + longest)},
      // Text that is not UTF-8 is refused even as a host command, and never echoed raw.
      {"plugin:store|g\xff", "main", Origin::App, false, refused("plugin:store|g\xEF\xBF\xBD")},
      {"ap\xc3", "main", Origin::App, false, refused("ap\xEF\xBF\xBD")},
      {std::string("plugin:store|get\0x", 18), "main", Origin::App, false,
       refused(std::string("plugin:store|get\0x", 18))},
  };
  for (const Case& c : cases) {
    // Only the first 40 characters are traced, so the long name does not flood the output.
    SCOPED_TRACE(c.command.substr(0, 40));
    Admission a = table().admit(c.command, c.window, "main", c.origin);
    EXPECT_EQ(a.admitted, c.admitted);
    EXPECT_EQ(a.error, c.error);
    if (!a.admitted) {
      EXPECT_TRUE(a.entries.empty());
    }
  }
  // An admitted host command carries no entries while app_acl is off.
  EXPECT_TRUE(table().admit("api", "main", "main", Origin::App).entries.empty());
}

TEST(AclTable, GlobalScopes) {
  auto paths = [](std::vector<std::string> texts) {
    std::vector<Json> out;
    for (auto& t : texts) out.push_back(Json{{"path", t}});
    return out;
  };
  // The fs allow list keeps every pattern in the order merged from its permissions, duplicates
  // included, and the deny list names the webview, webkitgtk and storage folders under local data.
  const Scope& fs = table().global_scope("fs");
  EXPECT_EQ(fs.allow,
            paths({"$APPCONFIG",       "$APPDATA",      "$APPLOCALDATA",    "$APPCACHE",
                   "$APPLOG",          "$APPCONFIG",    "$APPCONFIG/**",    "$APPDATA",
                   "$APPDATA/**",      "$APPLOCALDATA", "$APPLOCALDATA/**", "$APPCACHE",
                   "$APPCACHE/**",     "$APPLOG",       "$APPLOG/**",       "$APPLOCALDATA",
                   "$APPLOCALDATA/**", "$APPLOCALDATA", "$APPLOCALDATA/**", "$DOWNLOAD",
                   "$DOWNLOAD/**",     "$DOWNLOAD",     "$DOWNLOAD/**"}));
  EXPECT_EQ(fs.deny,
            paths({"$APPLOCALDATA/webview", "$APPLOCALDATA/webview/**", "$APPLOCALDATA/webkitgtk",
                   "$APPLOCALDATA/webkitgtk/**", "$APPLOCALDATA/storage/**",
                   "$APPLOCALDATA/localstorage/**", "$APPLOCALDATA/databases/**",
                   "$APPLOCALDATA/indexeddb/**", "$APPLOCALDATA/serviceworkers/**"}));

  const Scope& opener = table().global_scope("opener");
  // The opener allows four address patterns and denies nothing.
  EXPECT_EQ(opener.allow, std::vector<Json>({{{"url", "mailto:*"}},
                                             {{"url", "tel:*"}},
                                             {{"url", "http://*"}},
                                             {{"url", "https://*"}}}));
  EXPECT_TRUE(opener.deny.empty());

  // Only fs and opener have global scopes; any other name, the empty one included, gives an empty
  // scope.
  EXPECT_EQ(table().data().global_scopes.size(), 2u);
  for (const char* plugin : {"store", "portiva", "window", ""}) {
    EXPECT_TRUE(table().global_scope(plugin).allow.empty()) << plugin;
    EXPECT_TRUE(table().global_scope(plugin).deny.empty()) << plugin;
  }
}

TEST(AclTable, DeniedEntriesWinAndPatternsAreGlobs) {
  Entry star{true, {"ma*"}, {}, std::nullopt};
  Entry main{true, {"main"}, {}, std::nullopt};
  Entry remote{false, {}, {"view-?"}, 3};
  // A hand-built table with app_acl on: one command allowed for windows matching ma* and for
  // remote web views matching view-?, and denied for window main.
  Resolved r;
  r.allowed["plugin:x|y"] = {star, remote};
  r.denied["plugin:x|y"] = {main};
  r.app_acl = true;
  Table t(std::move(r));

  // main matches both ma* and the denied main, and the denial wins.
  EXPECT_FALSE(t.admit("plugin:x|y", "main", "other", Origin::App).admitted);
  Admission mango = t.admit("plugin:x|y", "mango", "other", Origin::App);
  ASSERT_TRUE(mango.admitted);
  // Only the entries that matched come back: the star entry for mango, the remote entry for web
  // view view-1.
  EXPECT_EQ(mango.entries, std::vector<Entry>{star});
  Admission view = t.admit("plugin:x|y", "other", "view-1", Origin::Remote);
  ASSERT_TRUE(view.admitted);
  EXPECT_EQ(view.entries, std::vector<Entry>{remote});
  // With the application's own permissions on, host commands need an entry too.
  EXPECT_EQ(t.admit("api", "main", "main", Origin::App).error, "Command api not allowed by ACL");
}

TEST(AclTable, GlobMatch) {
  struct Case {
    const char* pattern;
    const char* text;
    bool match;
  };
  // * matches any run including none, ? one character with a two-byte UTF-8 character counting as
  // one, and an empty pattern only empty text.
  for (const Case& c : std::vector<Case>{{"main", "main", true},
                                         {"main", "main2", false},
                                         {"main", "mai", false},
                                         {"*", "", true},
                                         {"m*n", "main", true},
                                         {"m*n", "mainx", false},
                                         {"*a*b", "xxaxxb", true},
                                         {"*a*b", "xxbxxa", false},
                                         {"?", "\xC3\xA9", true},
                                         {"??", "\xC3\xA9", false},
                                         {"https://*", "https://x/y?z", true},
                                         {"", "", true},
                                         {"", "a", false}}) {
    EXPECT_EQ(glob_match(c.pattern, c.text), c.match) << c.pattern << " / " << c.text;
  }
}

TEST(AclTable, MalformedTableTextIsRefused) {
  // The smallest accepted table: one allowed command, one command scope under the key "1", and
  // empty denied and global scope maps.
  const Json good = {
      {"app_acl", false},
      {"allowed",
       {{"plugin:a|b",
         {{{"local", true},
           {"windows", {"main"}},
           {"webviews", Json::array()},
           {"scope", nullptr}}}}}},
      {"denied", Json::object()},
      {"command_scopes", {{"1", {{"allow", Json::array()}, {"deny", Json::array()}}}}},
      {"global_scopes", Json::object()}};
  Table t = Table::from_json(good, Json::object());
  EXPECT_TRUE(t.admit("plugin:a|b", "main", "main", Origin::App).admitted);
  // Command scope keys are read as numbers, so "1" becomes 1.
  EXPECT_EQ(t.data().command_scopes.count(1), 1u);

  // Copies the good table with the value at one JSON pointer replaced.
  auto broken = [&](const char* pointer, Json value) {
    Json j = good;
    j[Json::json_pointer(pointer)] = std::move(value);
    return j;
  };
  // Each table breaks one rule: a root that is an array, a flag that is text, allowed as a list,
  // an empty entry list, a window list that is a string, a scope id that is text, a command scope
  // key that is not a number, and a global scope pattern that is a bare string.
  const std::vector<Json> bad = {
      Json::array(),
      broken("/app_acl", "no"),
      broken("/allowed", Json::array()),
      broken("/allowed/plugin:a|b", Json::array()),
      broken("/allowed/plugin:a|b/0/windows", "main"),
      broken("/allowed/plugin:a|b/0/scope", "1"),
      broken("/command_scopes/x", {{"allow", Json::array()}, {"deny", Json::array()}}),
      broken("/global_scopes/fs", {{"allow", {"$APPDATA"}}, {"deny", Json::array()}}),
  };
  for (const Json& j : bad) {
    // Every malformed table throws std::invalid_argument instead of yielding a table.
    EXPECT_THROW(Table::from_json(j, Json::object()), std::invalid_argument) << j.dump();
  }
}

// A printer plugin that, like the desktop one, answers only kirim and daftar_perangkat.
class Printer final : public Plugin {
 public:
  std::string name() const override { return "portiva"; }
  // Returning false tells the router the name is not handled; an answered call reports how many
  // ACL entries came with it.
  bool invoke(App&, Invocation& call) override {
    if (call.name != "kirim" && call.name != "daftar_perangkat") return false;
    call.resolver.resolve(Json{{"entries", call.acl.size()}});
    return true;
  }
};

TEST(AclTable, RouterChecksTheTableBeforeLookingForThePlugin) {
  Context context;
  // The app routes through the resolved table.
  context.acl = &table();
  std::vector<std::unique_ptr<Plugin>> plugins;
  plugins.push_back(std::make_unique<Printer>());
  // The dispatcher answers only the host command api.
  testing::FakeApp app(std::move(context), {}, std::move(plugins), [](App&, Invocation& call) {
    if (call.name != "api") return false;
    call.resolver.resolve("api");
    return true;
  });

  struct Case {
    const char* command;
    Origin origin;
    bool ok;
    Json value;
    const char* error;
  };
  // The table is checked before the plugin lookup: barcode-scanner is refused by the ACL although
  // no such plugin exists, updater passes the table and then is not found, and check_permissions
  // passes but the printer declines it, which is reported under the short name. kirim from App
  // carries one entry, hence entries 1.
  for (const Case& c : std::vector<Case>{
           {"plugin:portiva|kirim", Origin::App, true, {{"entries", 1}}, ""},
           {"plugin:portiva|kirim", Origin::Remote, false, nullptr,
            "Command plugin:portiva|kirim not allowed by ACL"},
           {"plugin:portiva|check_permissions", Origin::App, false, nullptr,
            "Command check_permissions not found"},
           {"plugin:barcode-scanner|scan", Origin::App, false, nullptr,
            "Command plugin:barcode-scanner|scan not allowed by ACL"},
           {"plugin:updater|check", Origin::App, false, nullptr, "plugin updater not found"},
           {"api", Origin::App, true, "api", ""},
           {"api", Origin::Remote, false, nullptr, "Command api not allowed by ACL"},
       }) {
    SCOPED_TRACE(c.command);
    CallResult r = app.call(c.command, Json::object(), c.origin);
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_EQ(r.error, c.error);
    // Values are compared only for answers that succeeded.
    if (c.ok) {
      EXPECT_EQ(r.value, c.value);
    }
  }
}

}  // namespace
}  // namespace shell::acl
