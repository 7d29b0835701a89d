// The per-user key in a Secret Service whose collection can be locked: a stand-in service on a
// private bus, with the unlock prompt's answer given in advance.
#include <gtest/gtest.h>
#include <libsecret/secret.h>

#include "fake_secret_service.h"
#include "plugins/secrets.h"

namespace marvoki::plugins::secrets {
namespace {

constexpr const char* kSchema = "com.dunaro.marvoki";

struct LockedKeyring : ::testing::Test {
  const shell::testing::SessionBus& bus = shell::testing::private_session_bus();
  std::unique_ptr<testing::FakeSecretService> service =
      std::make_unique<testing::FakeSecretService>(bus.address());
  // A new run of the program: a vault that has not fetched the key yet.
  static Vault run() { return Vault(secret_service_key_source(kSchema)); }
  void TearDown() override {
    secret_service_disconnect();  // the next test meets its own service
  }
};

TEST_F(LockedKeyring, AKeyInALockedCollectionIsUnlockedThroughTheServicesPromptAndKept) {
  std::string sealed = run().protect("Sandi-Rahasia-8841", "KataSandi");
  ASSERT_EQ(service->stores(), 1);
  service->lock();
  service->answer_prompts_with(true);

  EXPECT_EQ(run().reveal(sealed, "KataSandi"), "Sandi-Rahasia-8841");
  EXPECT_EQ(service->prompts(), 1);
  EXPECT_FALSE(service->locked());
  EXPECT_EQ(service->stores(), 1);  // the same key: nothing made or replaced
  EXPECT_EQ(service->items(), 1);
}

TEST_F(LockedKeyring, ARefusedUnlockGivesNoKeyMakesNoneAndIsNotAskedAgain) {
  std::string sealed = run().protect("kuki", "_koak");
  service->lock();
  service->answer_prompts_with(false);

  Vault next = run();
  EXPECT_THROW(next.reveal(sealed, "_koak"), Unavailable);
  EXPECT_THROW(next.protect("kuki-baru", "_koak"), Unavailable);
  EXPECT_EQ(service->prompts(), 1);
  EXPECT_EQ(service->stores(), 1);
  EXPECT_TRUE(service->locked());

  // Unlocked later, in another run, the first key still opens what it protected.
  service->answer_prompts_with(true);
  EXPECT_EQ(run().reveal(sealed, "_koak"), "kuki");
}

TEST_F(LockedKeyring, WithNoKeyAnywhereOneIsMadeOnceAndFoundAgain) {
  std::string sealed = run().protect("kuki", "_koak");
  EXPECT_EQ(run().reveal(sealed, "_koak"), "kuki");
  EXPECT_EQ(service->stores(), 1);
  EXPECT_EQ(service->prompts(), 0);
}

}  // namespace
}  // namespace marvoki::plugins::secrets
