// The store with the program's own key source on a private session bus: no Secret Service at
// all, or a keyring whose unlock the user refuses. The sign-in still works for this run, and no
// file ever holds the password or a cookie.
#include <gtest/gtest.h>
#include <libsecret/secret.h>

#include "fake_secret_service.h"
#include "file_texts.h"
#include "plugins/secrets.h"
#include "plugins/store.h"
#include "shell/testing/fake_app.h"
#include "shell/testing/session_bus.h"

namespace marvoki::plugins::store {
namespace {
using shell::Json;
namespace fs = std::filesystem;

const std::map<std::string, std::string> kSecrets = {
    {"KataSandi", "Sandi-Rahasia-8841"},
    {"_koak", "koak-7f3a9c1e55d2"},
    {"_kots", "kots-0b8e44aa91f7"},
};

struct NoKeyring : ::testing::Test {
  const shell::testing::SessionBus& bus = shell::testing::private_session_bus();
  TempFolder home;
  // A fresh run's vault with the program's key source.
  secrets::Vault vault{secrets::secret_service_key_source("com.dunaro.marvoki")};
  std::unique_ptr<shell::testing::FakeApp> app;

  void SetUp() override {
    shell::Paths paths;
    paths.data = home.path() / "data";
    paths.local_data = home.path() / "local";
    paths.config = home.path() / "config";
    paths.cache = home.path() / "cache";
    std::vector<std::unique_ptr<shell::Plugin>> plugins;
    plugins.push_back(init(vault));
    app = std::make_unique<shell::testing::FakeApp>(shell::Context{}, paths, std::move(plugins));
  }
  void TearDown() override { secret_service_disconnect(); }

  Json ok(const std::string& cmd, const Json& args) {
    auto r = app->call("plugin:store|" + cmd, args);
    EXPECT_TRUE(r.ok) << cmd << ": " << r.error;
    return r.value;
  }

  // What the page does: the login keeps the cookies and the password, the session start reads
  // the cookies back for its calls and keeps the session, a sale reads them again.
  void sign_in_and_sell() {
    Json rid = ok("load", {{"path", "json.json"}, {"options", {{"autoSave", false}}}});
    for (const auto& [key, text] : kSecrets) {
      EXPECT_EQ(
          ok("set", {{"rid", rid}, {"key", key}, {"value", {{"value", text}, {"lindungi", true}}}}),
          "memori")
          << key;
    }
    ok("set", {{"rid", rid}, {"key", "Ni"}, {"value", {{"value", "akun-1"}}}});
    ok("save", {{"rid", rid}});
    for (int call = 0; call < 2; ++call) {
      for (const char* cookie : {"_koak", "_kots"}) {
        EXPECT_EQ(ok("get", {{"rid", rid}, {"key", cookie}}),
                  Json::array({{{"value", kSecrets.at(cookie)}}, true}));
      }
      ok("set", {{"rid", rid}, {"key", "NiSesi"}, {"value", {{"value", "sesi-1"}}}});
      ok("save", {{"rid", rid}});
    }
  }

  void expect_no_secret_on_disk() {
    auto files = file_texts(home.path());
    for (const auto& [path, text] : files) {
      for (const auto& [key, clear] : kSecrets) {
        EXPECT_EQ(text.find(clear), std::string::npos) << key << " in " << path;
      }
    }
    EXPECT_GE(files.size(), 1u);
    EXPECT_NE(read_text(home.path() / "data" / "json.json").find("sesi-1"), std::string::npos);
  }
};

TEST_F(NoKeyring, WithoutASecretServiceTheSignInLivesInMemoryAndNothingSecretReachesTheDisk) {
  sign_in_and_sell();
  expect_no_secret_on_disk();
}

TEST_F(NoKeyring, ALockedKeyringWhoseUnlockIsRefusedIsTheSameAndItsKeyStays) {
  secrets::testing::FakeSecretService service(bus.address());
  std::string earlier;
  {
    secrets::Vault first(secrets::secret_service_key_source("com.dunaro.marvoki"));
    earlier = first.protect("sandi-lama", "KataSandi");
  }
  service.start_locked();  // as after a login that left the keyring locked
  service.answer_prompts_with(secrets::testing::FakeSecretService::Answer::dismiss);

  sign_in_and_sell();
  expect_no_secret_on_disk();
  EXPECT_EQ(service.prompts(), 1);  // asked once, not at every value
  EXPECT_EQ(service.stores(), 1);   // the key made earlier is the only one
  secret_service_disconnect();
  service.answer_prompts_with(secrets::testing::FakeSecretService::Answer::unlock);
  secrets::Vault later(secrets::secret_service_key_source("com.dunaro.marvoki"));
  EXPECT_EQ(later.reveal(earlier, "KataSandi"), "sandi-lama");
}

}  // namespace
}  // namespace marvoki::plugins::store
