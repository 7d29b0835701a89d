// Runs under with_keyring.sh: a private D-Bus session with an unlocked gnome-keyring and a
// throw-away home folder.
#include <gtest/gtest.h>

#include "file_texts.h"
#include "plugins/secrets.h"
#include "plugins/store.h"
#include "shell/testing/fake_app.h"

namespace marvoki::plugins::store {
namespace {
using shell::Json;
namespace fs = std::filesystem;

// Paths come from the environment, so the run uses the home folder the script set up.
std::unique_ptr<shell::testing::FakeApp> make_app(std::unique_ptr<shell::Plugin> plugin) {
  std::vector<std::unique_ptr<shell::Plugin>> plugins;
  plugins.push_back(std::move(plugin));
  return std::make_unique<shell::testing::FakeApp>(
      shell::Context{}, shell::Paths::from_environment("com.dunaro.marvoki"), std::move(plugins));
}

Json ok(shell::testing::FakeApp& app, const std::string& cmd, const Json& args) {
  auto r = app.call("plugin:store|" + cmd, args);
  EXPECT_TRUE(r.ok) << cmd << ": " << r.error;
  return r.value;
}

// The first block saves three protected values and one plain value, then ends its app before the
// files are searched.
TEST(StoreSecrets, NoFileHoldsThePasswordOrCookiesYetTheyReadBack) {
  const std::map<std::string, std::string> secrets = {
      {"KataSandi", "Sandi-Rahasia-8841"},
      {"_koak", "koak-7f3a9c1e55d2"},
      {"_kots", "kots-0b8e44aa91f7"},
  };
  {
    // init() without a vault, so the plugin gets its key source on its own.
    auto app = make_app(init());
    Json rid = ok(*app, "load", {{"path", "json.json"}, {"options", {{"autoSave", false}}}});
    ok(*app, "set", {{"rid", rid}, {"key", "Ni"}, {"value", {{"value", "akun-1"}}}});
    for (const auto& [key, text] : secrets) {
      ok(*app, "set",
         {{"rid", rid}, {"key", key}, {"value", {{"value", text}, {"lindungi", true}}}});
    }
    ok(*app, "save", {{"rid", rid}});
  }

  const shell::Paths paths = shell::Paths::from_environment("com.dunaro.marvoki");
  ASSERT_TRUE(fs::exists(paths.data / "json.json"));
  int files = 0;
  // Every file under the config, data, local data and cache folders is searched for each clear
  // text.
  for (const fs::path& root : {paths.config, paths.data, paths.local_data, paths.cache}) {
    for (const auto& [path, text] : file_texts(root)) {
      ++files;
      for (const auto& [key, clear] : secrets) {
        EXPECT_EQ(text.find(clear), std::string::npos) << key << " in " << path;
      }
    }
  }
  // At least one file must have been searched, so the loop cannot pass without checking anything.
  EXPECT_GE(files, 1);

  // A new run with a vault of its own: the key comes back from the Secret Service.
  secrets::Vault fresh(secrets::secret_service_key_source("com.dunaro.marvoki"));
  // A vault of its own, so the key has to come back from the Secret Service and not from memory.
  auto app = make_app(init(fresh));
  Json rid = ok(*app, "load", {{"path", "json.json"}});
  for (const auto& [key, text] : secrets) {
    EXPECT_EQ(ok(*app, "get", {{"rid", rid}, {"key", key}}),
              Json::array({{{"value", text}}, true}));
  }
  EXPECT_EQ(ok(*app, "get", {{"rid", rid}, {"key", "Ni"}}),
            Json::array({{{"value", "akun-1"}}, true}));
}

}  // namespace
}  // namespace marvoki::plugins::store
