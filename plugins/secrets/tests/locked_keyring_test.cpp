// The per-user key in a Secret Service whose collection can be locked: a stand-in service on a
// private bus, with the unlock prompt's answer given in advance.
#include <gtest/gtest.h>
#include <libsecret/secret.h>

#include <chrono>

#include "fake_secret_service.h"
#include "plugins/secrets.h"

namespace marvoki::plugins::secrets {
namespace {

using Answer = testing::FakeSecretService::Answer;
using namespace std::chrono_literals;

constexpr const char* kSchema = "com.dunaro.marvoki";

// The two ways a keyring is found locked: locked while the service runs (its items still known by
// their schema), or locked since the service started (GNOME Keyring's login keyring after a login
// that did not unlock it: a search by the schema finds nothing until the unlock).
struct LockWay {
  const char* name;
  void (testing::FakeSecretService::*lock)();
};
constexpr LockWay kLockWays[] = {
    {"locked in this session", &testing::FakeSecretService::lock},
    {"locked since the start", &testing::FakeSecretService::start_locked},
};

struct LockedKeyring : ::testing::Test {
  const shell::testing::SessionBus& bus = shell::testing::private_session_bus();
  std::unique_ptr<testing::FakeSecretService> service;

  // A fresh service for each case, with one key stored; what that key protected is returned.
  std::string fresh_service_with_a_key(const std::string& clear, const char* context) {
    secret_service_disconnect();  // libsecret meets the new service, not the last one
    service.reset();
    service = std::make_unique<testing::FakeSecretService>(bus.address());
    std::string sealed = run().protect(clear, context);
    EXPECT_EQ(service->stores(), 1);
    return sealed;
  }
  // A new run of the program: a vault that has not fetched the key yet.
  static Vault run(std::chrono::milliseconds prompt_limit = 10s) {
    return Vault(secret_service_key_source(kSchema, prompt_limit));
  }
  void TearDown() override { secret_service_disconnect(); }
};

TEST_F(LockedKeyring, TheStoredKeyIsUnlockedThroughTheServicesPromptNeverReplaced) {
  for (const LockWay& way : kLockWays) {
    SCOPED_TRACE(way.name);
    std::string sealed = fresh_service_with_a_key("Sandi-Rahasia-8841", "KataSandi");
    ((*service).*way.lock)();
    service->answer_prompts_with(Answer::unlock);

    Vault next = run();
    EXPECT_EQ(next.reveal(sealed, "KataSandi"), "Sandi-Rahasia-8841");
    EXPECT_EQ(next.reveal(next.protect("kuki", "_koak"), "_koak"), "kuki");
    EXPECT_EQ(service->prompts(), 1);
    EXPECT_FALSE(service->locked());
    EXPECT_EQ(service->stores(), 1);  // the same key: nothing made or replaced
    EXPECT_EQ(service->items(), 1);
  }
}

// A key that exists but cannot be had leaves the run without protection (the page is told), writes
// nothing, and is not asked for again in that run; the next run that can read it opens everything.
TEST_F(LockedKeyring, AKeyThatCannotBeHadIsAnErrorNeverANewKey) {
  struct Case {
    const char* what;
    Answer answer;
    bool refuse_secrets;
    int dismissals;  // the prompt the vault gave up on is dismissed
  } cases[] = {
      {"the user dismisses the prompt", Answer::dismiss, false, 0},
      {"nobody answers the prompt", Answer::none, false, 1},
      {"the unlocked secret cannot be read", Answer::unlock, true, 0},
  };
  for (const LockWay& way : kLockWays) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(way.name) + ": " + c.what);
      std::string sealed = fresh_service_with_a_key("kuki", "_koak");
      ((*service).*way.lock)();
      service->answer_prompts_with(c.answer);
      if (c.refuse_secrets) service->refuse_secrets();

      Vault next = run(300ms);
      EXPECT_THROW(next.reveal(sealed, "_koak"), Unavailable);
      EXPECT_THROW(next.protect("kuki-baru", "_koak"), Unavailable);
      EXPECT_EQ(service->prompts(), 1);
      EXPECT_EQ(service->dismissals(), c.dismissals);
      EXPECT_EQ(service->stores(), 1);
      EXPECT_EQ(service->items(), 1);
      if (c.refuse_secrets) continue;

      // Unlocked in a later run, the first key still opens what it protected.
      EXPECT_TRUE(service->locked());
      service->answer_prompts_with(Answer::unlock);
      EXPECT_EQ(run().reveal(sealed, "_koak"), "kuki");
    }
  }
}

TEST_F(LockedKeyring, WithNoKeyAnywhereOneIsMadeOnceAndFoundAgain) {
  std::string sealed = fresh_service_with_a_key("kuki", "_koak");
  EXPECT_EQ(run().reveal(sealed, "_koak"), "kuki");
  EXPECT_EQ(service->stores(), 1);
  EXPECT_EQ(service->prompts(), 0);
}

TEST_F(LockedKeyring, WithNoKeyInALockedKeyringTheUnlockComesBeforeTheNewKey) {
  fresh_service_with_a_key("kuki", "_koak");
  secret_service_disconnect();
  service.reset();
  service = std::make_unique<testing::FakeSecretService>(bus.address());  // an empty keyring
  service->start_locked();

  service->answer_prompts_with(Answer::dismiss);
  EXPECT_THROW(run().protect("kuki", "_koak"), Unavailable);
  EXPECT_EQ(service->stores(), 0);

  service->answer_prompts_with(Answer::unlock);
  std::string sealed = run().protect("kuki", "_koak");
  EXPECT_EQ(run().reveal(sealed, "_koak"), "kuki");
  EXPECT_EQ(service->stores(), 1);
  EXPECT_EQ(service->prompts(), 2);
}

}  // namespace
}  // namespace marvoki::plugins::secrets
