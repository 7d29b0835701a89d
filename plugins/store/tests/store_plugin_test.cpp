/*
 * Drives the store plugin through a FakeApp by command name with JSON arguments, then checks the
 * answers and the files left under a temporary data folder. The StoreTest fixture builds each app
 * from a Vault whose key source is MemoryKeys. A test can start a later run with a new Vault over
 * the same key slot and reachable flag, and see what lasts between runs. The helpers call, ok and
 * load put "plugin:store|" in front of each command, and ok also records a failure when a call
 * fails. The tests cover command results, saving and reloading, call order, argument errors,
 * protected values with and without a key, broken or oversized files and nesting limits.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "file_texts.h"
#include "plugins/secrets.h"
#include "plugins/store.h"
#include "shell/testing/fake_app.h"

namespace marvoki::plugins::store {
namespace {
using shell::Json;
namespace fs = std::filesystem;

// The per-user key in memory; `reachable` switches the Secret Service off.
struct MemoryKeys final : secrets::KeySource {
  // Both pointers aim into the fixture, so every Vault built over them in one test sees the same
  // stored key and the same switch.
  std::optional<secrets::Key>* slot;
  bool* reachable;
  MemoryKeys(std::optional<secrets::Key>* s, bool* r) : slot(s), reachable(r) {}
  std::optional<secrets::Key> load() override {
    // Throwing is what models an unreachable key source; an empty slot only means no key has been
    // stored yet, and load then returns an empty optional.
    if (!*reachable) throw secrets::Unavailable("no Secret Service");
    return *slot;
  }
  // Keeping the key in the shared slot is what lets a later run's vault load the key this run
  // created.
  void store(const secrets::Key& key) override { *slot = key; }
};

struct StoreTest : ::testing::Test {
  TempFolder home;
  std::optional<secrets::Key> key;
  bool reachable = true;
  // Declared after key and reachable because members initialise in declaration order and
  // MemoryKeys keeps their addresses; app follows because make_app reads vault.
  secrets::Vault vault{std::make_unique<MemoryKeys>(&key, &reachable)};
  std::unique_ptr<shell::testing::FakeApp> app = make_app();

  std::unique_ptr<shell::testing::FakeApp> make_app() { return make_app(vault); }
  // A run of the program with its own vault.
  std::unique_ptr<shell::testing::FakeApp> make_app(secrets::Vault& keys) {
    shell::Paths paths;
    // data and local_data name one folder under the temporary home, so file() finds whatever the
    // plugin writes there.
    paths.data = paths.local_data = home.path() / "data";
    std::vector<std::unique_ptr<shell::Plugin>> plugins;
    // Taking the vault as a parameter lets a test start a later run with a different vault while
    // the fixture's own stays in place.
    plugins.push_back(init(keys));
    return std::make_unique<shell::testing::FakeApp>(shell::Context{}, paths, std::move(plugins));
  }
  fs::path file(const std::string& name = "json.json") { return home.path() / "data" / name; }

  shell::CallResult call(const std::string& cmd, Json args = Json::object()) {
    return app->call("plugin:store|" + cmd, args);
  }
  // Returns r.value even when the call failed, so the failure is recorded but the test goes on
  // with whatever value came back.
  Json ok(const std::string& cmd, Json args = Json::object()) {
    auto r = call(cmd, args);
    EXPECT_TRUE(r.ok) << cmd << ": " << r.error;
    return r.value;
  }
  // autoSave is off by default, so nothing reaches the disk until a test calls save.
  Json load(const std::string& path = "json.json", Json options = {{"autoSave", false}}) {
    return ok("load", {{"path", path}, {"options", options}});
  }
};

// get answers [value, found], for example [null, false] for a missing key. keys, values and
// entries come back in key order, not insertion order: Ni was set after PosisiNavigasi but is
// listed first.
TEST_F(StoreTest, CommandsOnOneStore) {
  Json rid = load();
  ASSERT_TRUE(rid.is_number_unsigned());
  Json v = {{"value", "Kasir"}};
  struct Step {
    std::string cmd;
    Json args;
    Json expected;
  } steps[] = {
      {"get", {{"key", "PosisiNavigasi"}}, Json::array({nullptr, false})},
      {"set", {{"key", "PosisiNavigasi"}, {"value", v}}, nullptr},
      {"set", {{"key", "Ni"}, {"value", {{"value", ""}}}}, nullptr},
      {"get", {{"key", "PosisiNavigasi"}}, Json::array({v, true})},
      {"has", {{"key", "Ni"}}, true},
      {"length", Json::object(), 2},
      {"keys", Json::object(), Json::array({"Ni", "PosisiNavigasi"})},
      {"values", Json::object(), Json::array({{{"value", ""}}, v})},
      {"entries", Json::object(),
       Json::array({Json::array({"Ni", {{"value", ""}}}), Json::array({"PosisiNavigasi", v})})},
      {"delete", {{"key", "Ni"}}, true},
      {"delete", {{"key", "Ni"}}, false},
      {"has", {{"key", "Ni"}}, false},
      {"clear", Json::object(), nullptr},
      {"length", Json::object(), 0},
  };
  // rid is added here so the table can leave it out; every step acts on the one store loaded
  // above.
  for (auto& s : steps) {
    s.args["rid"] = rid;
    EXPECT_EQ(ok(s.cmd, s.args), s.expected) << s.cmd << " " << s.args.dump();
  }
  // autoSave is false, so even after many sets and a clear the file must not exist.
  EXPECT_FALSE(fs::exists(file())) << "nothing is written before a save";
}

TEST_F(StoreTest, SaveWritesIndentedJsonAndALaterLoadReadsIt) {
  Json rid = load();
  ok("set", {{"rid", rid}, {"key", "NiPerangkat"}, {"value", {{"value", "abc"}}}});
  ok("save", {{"rid", rid}});
  // Expects two-space indentation and a trailing newline.
  EXPECT_EQ(read_text(file()), "{\n  \"NiPerangkat\": {\n    \"value\": \"abc\"\n  }\n}\n");
  // Only the owner may read and write the saved file.
  EXPECT_EQ(fs::status(file()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);

  // The same path gives the same store; after closing it a load reads the file again.
  EXPECT_EQ(load(), rid);
  EXPECT_EQ(ok("get_store", {{"path", "json.json"}}), rid);
  // Closing the resource outside the plugin makes get_store answer null, which shows the
  // path-to-store lookup follows the resource table.
  EXPECT_TRUE(app->resources().close(rid.get<std::uint32_t>()));
  EXPECT_EQ(ok("get_store", {{"path", "json.json"}}), nullptr);
  Json again = load();
  // A load after closing gives a new resource id, and its content comes from the file.
  EXPECT_NE(again, rid);
  EXPECT_EQ(ok("get", {{"rid", again}, {"key", "NiPerangkat"}}),
            Json::array({{{"value", "abc"}}, true}));
}

TEST_F(StoreTest, DefaultsResetReloadAndAutoSave) {
  // Here autoSave is a number rather than a boolean, and defaults seed x before anything is set.
  Json rid = load("a.json", {{"autoSave", 100}, {"defaults", {{"x", 1}}}});
  EXPECT_EQ(ok("get", {{"rid", rid}, {"key", "x"}}), Json::array({1, true}));
  ok("set", {{"rid", rid}, {"key", "y"}, {"value", 2}});
  // The file is read right after set returns, so with this autoSave the write has already happened
  // by the time set is answered.
  EXPECT_EQ(Json::parse(read_text(file("a.json"))), Json({{"x", 1}, {"y", 2}}));  // auto-saved
  // reset goes back to the defaults only, so y goes and x stays.
  ok("reset", {{"rid", rid}});
  EXPECT_EQ(ok("keys", {{"rid", rid}}), Json::array({"x"}));

  write_text(file("a.json"), R"({"z": 3})");
  // reload keeps the defaults and adds the file's content: x comes from defaults, z from the
  // rewritten file, and y is gone.
  ok("reload", {{"rid", rid}});
  EXPECT_EQ(ok("entries", {{"rid", rid}}),
            Json::array({Json::array({"x", 1}), Json::array({"z", 3})}));
}

TEST_F(StoreTest, CallsTakeEffectInTheOrderTheyWereMade) {
  Json rid = load();
  std::vector<std::future<shell::CallResult>> answers;
  // Each call is routed without waiting and its answer goes into a promise, so all 202 calls are
  // in flight together.
  auto send = [&](const std::string& cmd, Json args) {
    auto p = std::make_shared<std::promise<shell::CallResult>>();
    answers.push_back(p->get_future());
    args["rid"] = rid;
    app->route({"plugin:store|" + cmd, args.dump()},
               shell::Resolver([p](shell::CallResult r) { p->set_value(std::move(r)); }));
  };
  // If the calls ran in order, the save sees n as 199 and the delete comes after it, so the file
  // holds 199 while memory has no n.
  for (int i = 0; i < 200; ++i) send("set", {{"key", "n"}, {"value", i}});
  send("save", Json::object());
  send("delete", {{"key", "n"}});
  // All answers must arrive before the file is read; otherwise the save might not have finished.
  for (auto& a : answers) EXPECT_TRUE(a.get().ok);
  EXPECT_EQ(Json::parse(read_text(file())), Json({{"n", 199}}));
  EXPECT_EQ(ok("has", {{"rid", rid}, {"key", "n"}}), false);
}

TEST_F(StoreTest, BadArgumentsAreClearErrors) {
  Json rid = load();
  fs::create_directories(home.path() / "outside");
  // A symlink inside the data folder that points outside it; a path through it must be refused
  // like one using "..".
  fs::create_symlink(home.path() / "outside", file("keluar"));
  struct Case {
    std::string cmd;
    Json args;
    std::string error;  // a part of the error text
  } cases[] = {
      {"load", {{"path", "/etc/passwd"}}, "invalid args `path` for command `load`: "},
      {"load", {{"path", "../x.json"}}, "leaves the data folder"},
      {"load", {{"path", "a/../../x.json"}}, "leaves the data folder"},
      {"load", {{"path", "keluar/x.json"}}, "leaves the data folder"},
      {"load", {{"path", ""}}, "empty"},
      {"load", {{"path", "webview/x.json"}}, "web view's data folder"},
      {"load", {{"path", 5}}, "invalid args `path` for command `load`"},
      {"load", Json::object(), "missing required key path"},
      {"load", {{"path", "b.json"}, {"options", {{"autoSave", "ya"}}}}, "autoSave"},
      {"load", {{"path", "b.json"}, {"options", {{"defaults", 1}}}}, "defaults"},
      {"get", {{"rid", 9999}, {"key", "a"}}, "resource id 9999 is not an open store"},
      {"get", {{"rid", "1"}, {"key", "a"}}, "invalid args `rid` for command `get`"},
      {"get", {{"rid", -1}, {"key", "a"}}, "invalid args `rid`"},
      {"get", {{"rid", rid}}, "invalid args `key` for command `get`"},
      {"get", {{"rid", rid}, {"key", std::string(5000, 'k')}}, "longer than 1024 bytes"},
      {"set", {{"rid", rid}, {"key", "a"}}, "missing required key value"},
      {"set", {{"rid", rid}, {"key", "a"}, {"value", {{"terlindung", "x"}}}}, "reserved"},
      {"set",
       {{"rid", rid}, {"key", "a"}, {"value", {{"value", 5}, {"lindungi", true}}}},
       "invalid args `value` for command `set`"},
      {"set",
       {{"rid", rid}, {"key", "a"}, {"value", {{"value", "x"}, {"lindungi", "ya"}}}},
       "`lindungi` must be a boolean"},
  };
  // Each case must fail with an error containing the given text; the checks below show no case
  // changed the store or created a file outside.
  for (const auto& c : cases) {
    auto r = call(c.cmd, c.args);
    EXPECT_FALSE(r.ok) << c.cmd << " " << c.args.dump().substr(0, 80);
    EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
  }
  EXPECT_EQ(ok("length", {{"rid", rid}}), 0);
  EXPECT_FALSE(fs::exists(home.path() / "outside" / "x.json"));
  EXPECT_FALSE(fs::exists(home.path() / "x.json"));
}

TEST_F(StoreTest, ProtectedValuesKeepOnlyCiphertext) {
  Json rid = load();
  ok("set",
     {{"rid", rid}, {"key", "KataSandi"}, {"value", {{"value", "s4ndi!"}, {"lindungi", true}}}});
  ok("set", {{"rid", rid}, {"key", "_koak"}, {"value", {{"value", "kuki"}, {"lindungi", false}}}});
  ok("save", {{"rid", rid}});
  std::string text = read_text(file());
  // The clear text must not appear anywhere in the saved file.
  EXPECT_EQ(text.find("s4ndi!"), std::string::npos) << text;
  Json on_disk = Json::parse(text);
  // A protected value is saved as a string under terlindung instead of value.
  EXPECT_TRUE(on_disk["KataSandi"]["terlindung"].is_string());
  EXPECT_EQ(on_disk["_koak"], Json({{"value", "kuki"}}));  // lindungi false: kept as a value

  Json clear = {{"value", "s4ndi!"}};
  EXPECT_EQ(ok("get", {{"rid", rid}, {"key", "KataSandi"}}), Json::array({clear, true}));
  EXPECT_EQ(ok("values", {{"rid", rid}}).at(0), clear);
  EXPECT_EQ(ok("entries", {{"rid", rid}}).at(0), Json::array({"KataSandi", clear}));

  // A protected text moved to another key does not open there.
  on_disk["Lain"] = on_disk["KataSandi"];
  // The ciphertext is copied under a second key and the file is reloaded.
  write_text(file(), on_disk.dump());
  ok("reload", {{"rid", rid}});
  // The copy under Lain does not open, so the ciphertext is bound to the key it was saved under.
  EXPECT_EQ(ok("get", {{"rid", rid}, {"key", "Lain"}}), Json::array({nullptr, false}));
  EXPECT_EQ(ok("get", {{"rid", rid}, {"key", "KataSandi"}}), Json::array({clear, true}));
}

// Three runs share one key slot: the first saves with the key, the second cannot reach the key
// source, and the third reaches it again.
TEST_F(StoreTest, WithoutTheSecretServiceProtectedValuesLiveInMemoryForThisRunOnly) {
  auto protect = [](const std::string& text) { return Json{{"value", text}, {"lindungi", true}}; };
  // An earlier run that had the key kept a password.
  Json rid = load();
  ok("set", {{"rid", rid}, {"key", "KataSandi"}, {"value", protect("sandi-lama")}});
  ok("set", {{"rid", rid}, {"key", "Ni"}, {"value", {{"value", "akun-1"}}}});
  ok("save", {{"rid", rid}});

  // This run has no Secret Service.
  reachable = false;
  // The key from the first run is still in the slot, but load throws, so this vault has no key.
  secrets::Vault offline{std::make_unique<MemoryKeys>(&key, &reachable)};
  app = make_app(offline);
  rid = load();
  // The saved ciphertext cannot be opened without the key, so get answers [null, false].
  EXPECT_EQ(ok("get", {{"rid", rid}, {"key", "KataSandi"}}), Json::array({nullptr, false}));
  // A protected set answers "memori" when there is no key, while a plain set answers null.
  EXPECT_EQ(ok("set", {{"rid", rid}, {"key", "_koak"}, {"value", protect("kuki-7f3a")}}), "memori");
  EXPECT_EQ(ok("set", {{"rid", rid}, {"key", "NiSesi"}, {"value", {{"value", "s-1"}}}}), nullptr);
  EXPECT_EQ(ok("get", {{"rid", rid}, {"key", "_koak"}}),
            Json::array({{{"value", "kuki-7f3a"}}, true}));
  // keys lists both the unopened KataSandi from the file and the memory-only _koak.
  EXPECT_EQ(ok("keys", {{"rid", rid}}), Json::array({"KataSandi", "Ni", "NiSesi", "_koak"}));
  EXPECT_EQ(ok("has", {{"rid", rid}, {"key", "_koak"}}), true);
  ok("save", {{"rid", rid}});
  std::string text = read_text(file());
  EXPECT_EQ(text.find("kuki-7f3a"), std::string::npos) << text;
  EXPECT_EQ(text.find("_koak"), std::string::npos) << text;
  // The save drops memory-only values but keeps the old ciphertext for a later run that has the
  // key.
  EXPECT_NE(text.find("KataSandi"), std::string::npos) << "kept for a run with the key: " << text;

  // A new password in this run replaces the old one for good: it must not come back later.
  EXPECT_EQ(ok("set", {{"rid", rid}, {"key", "KataSandi"}, {"value", protect("sandi-baru")}}),
            "memori");
  EXPECT_EQ(ok("get", {{"rid", rid}, {"key", "KataSandi"}}),
            Json::array({{{"value", "sandi-baru"}}, true}));
  ok("save", {{"rid", rid}});
  text = read_text(file());
  // Once a new KataSandi has been set in this run, the next save no longer writes the old
  // ciphertext.
  EXPECT_EQ(text.find("KataSandi"), std::string::npos) << text;
  EXPECT_EQ(ok("delete", {{"rid", rid}, {"key", "_koak"}}), true);
  EXPECT_EQ(ok("get", {{"rid", rid}, {"key", "_koak"}}), Json::array({nullptr, false}));

  // The next run, with the key again, finds what was saved and nothing that lived in memory.
  reachable = true;
  // The last run sees only the plain values saved before.
  secrets::Vault next{std::make_unique<MemoryKeys>(&key, &reachable)};
  app = make_app(next);
  rid = load();
  EXPECT_EQ(ok("keys", {{"rid", rid}}), Json::array({"Ni", "NiSesi"}));
}

TEST_F(StoreTest, BrokenFileIsSetAsideNotOverwritten) {
  fs::create_directories(file().parent_path());
  // Truncated JSON, so the file cannot be parsed.
  write_text(file(), "{\"Ni\": {\"value\": \"1\"");
  auto r = call("load", {{"path", "json.json"}, {"options", {{"autoSave", false}}}});
  ASSERT_FALSE(r.ok);
  EXPECT_NE(r.error.find("could not be read"), std::string::npos) << r.error;
  // The failed load renames the file to a name beginning json.json.rusak- and names it in the
  // error.
  EXPECT_NE(r.error.find("set aside as `json.json.rusak-"), std::string::npos) << r.error;
  EXPECT_FALSE(fs::exists(file()));

  std::vector<fs::path> aside;
  for (const auto& e : fs::directory_iterator(file().parent_path())) aside.push_back(e.path());
  // Exactly one file remains in the folder: the set-aside copy.
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_NE(r.error.find(aside[0].filename().string()), std::string::npos);
  EXPECT_EQ(read_text(aside[0]), "{\"Ni\": {\"value\": \"1\"");

  // The next load starts empty; its save leaves the broken copy alone.
  Json rid = load();
  ok("set", {{"rid", rid}, {"key", "Ni"}, {"value", {{"value", "2"}}}});
  ok("save", {{"rid", rid}});
  EXPECT_EQ(read_text(aside[0]), "{\"Ni\": {\"value\": \"1\"");

  // A file that parses but is no object is broken too; reload keeps what is in memory.
  write_text(file(), "[1, 2]");
  // JSON that parses but is not an object fails reload, and the store keeps its one entry in
  // memory.
  r = call("reload", {{"rid", rid}});
  EXPECT_NE(r.error.find("not a JSON object"), std::string::npos) << r.error;
  EXPECT_EQ(ok("length", {{"rid", rid}}), 1);
}

TEST_F(StoreTest, ASaveLargerThanALoadTakesFailsAndKeepsTheFile) {
  Json rid = load();
  ok("set", {{"rid", rid}, {"key", "Ni"}, {"value", {{"value", "akun-1"}}}});
  ok("save", {{"rid", rid}});
  std::string before = read_text(file());

  // 70 values of 1 MiB each: every one is accepted, the whole is too large to load again.
  const Json mib = {{"value", std::string((1u << 20) - 16, 'x')}};
  // Each value is accepted alone; seventy of them make a file larger than 64 MiB, which the save
  // refuses.
  for (int i = 0; i < 70; ++i)
    ok("set", {{"rid", rid}, {"key", "k" + std::to_string(i)}, {"value", mib}});
  auto r = call("save", {{"rid", rid}});
  ASSERT_FALSE(r.ok);
  EXPECT_NE(r.error.find("larger than 64 MiB"), std::string::npos) << r.error;
  EXPECT_EQ(read_text(file()), before);
  // Only json.json is left in the folder, so the failed save leaves no partial file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(file().parent_path()), fs::directory_iterator()),
            1);
  // reload reads the unchanged file, so the seventy unsaved values are gone.
  ok("reload", {{"rid", rid}});
  EXPECT_EQ(ok("keys", {{"rid", rid}}), Json::array({"Ni"}));

  // With automatic saving, the change that would make the file too large fails the same way.
  Json full = Json::object();
  // Sixty-three such values still load; with autoSave true, the set that adds a sixty-fourth fails
  // instead of writing.
  for (int i = 0; i < 63; ++i) full["k" + std::to_string(i)] = mib;
  write_text(file("otomatis.json"), full.dump());
  before = read_text(file("otomatis.json"));
  Json automatic = load("otomatis.json", {{"autoSave", true}});
  r = call("set", {{"rid", automatic}, {"key", "lagi"}, {"value", mib}});
  ASSERT_FALSE(r.ok);
  EXPECT_NE(r.error.find("larger than 64 MiB"), std::string::npos) << r.error;
  EXPECT_EQ(read_text(file("otomatis.json")), before);
  // After the failed auto-save, reload still succeeds on the untouched file.
  ok("reload", {{"rid", automatic}});
}

// An array nested `levels` deep.
Json nested(std::size_t levels) {
  // levels 1 gives [], and each pass wraps once more: nested(3) is [[[]]].
  Json v = Json::array();
  for (std::size_t i = 1; i < levels; ++i) v = Json::array({std::move(v)});
  return v;
}

TEST_F(StoreTest, AValueThePageCanSetLoadsAgainAndNothingDeeperGetsIn) {
  Json rid = load();
  // The page's arguments may nest 128 levels, so a value 127 deep: the file then nests 128.
  ok("set", {{"rid", rid}, {"key", "dalam"}, {"value", nested(127)}});
  // A value 128 deep is refused, since the arguments object around it adds a level beyond what a
  // call may carry.
  EXPECT_FALSE(call("set", {{"rid", rid}, {"key", "lebih"}, {"value", nested(128)}}).ok);
  ok("save", {{"rid", rid}});
  // A new app over the same vault reads the file fresh, so the 127-deep value must load back.
  app = make_app();
  Json again = load();
  EXPECT_EQ(ok("get", {{"rid", again}, {"key", "dalam"}}), Json::array({nested(127), true}));
  EXPECT_EQ(ok("length", {{"rid", again}}), 1);
}

TEST_F(StoreTest, AFileTooDeepToWriteOutAgainIsSetAsideAndTheHostLives) {
  // What the page could leave in the store's folder through the file plugin: 200 KB of "[".
  fs::create_directories(file().parent_path());
  // About 200 KB of brackets nested 100000 deep under one key.
  write_text(file(), "{\"x\":" + std::string(100000, '[') + std::string(100000, ']') + "}");
  auto r = call("load", {{"path", "json.json"}});
  ASSERT_FALSE(r.ok);
  EXPECT_NE(r.error.find("set aside"), std::string::npos) << r.error;
  // A load after the file was set aside starts empty.
  Json rid = load();
  EXPECT_EQ(ok("entries", {{"rid", rid}}), Json::array());
}

TEST_F(StoreTest, ReloadRefusesAFifoAsLoadDoes) {
  Json rid = load();
  ok("set", {{"rid", rid}, {"key", "Ni"}, {"value", {{"value", "1"}}}});
  fs::create_directories(file().parent_path());
  // A FIFO at the store's path; opening it for reading could block.
  ASSERT_EQ(mkfifo(file().c_str(), 0600), 0);
  // The three-second limit makes a hang on the FIFO fail the test instead of stalling it.
  auto r = app->call("plugin:store|reload", {{"rid", rid}}, shell::acl::Origin::App,
                     std::chrono::seconds(3));
  ASSERT_FALSE(r.ok);
  EXPECT_NE(r.error.find("not a regular file"), std::string::npos) << r.error;
  EXPECT_EQ(ok("length", {{"rid", rid}}), 1);  // what is in memory stays
  // The refused reload leaves the FIFO in place.
  EXPECT_TRUE(fs::is_fifo(file()));
}

}  // namespace
}  // namespace marvoki::plugins::store
