// Runs under with_keyring.sh: a private D-Bus session with an unlocked, empty gnome-keyring.
#include <gtest/gtest.h>

#include "plugins/secrets.h"

namespace marvoki::plugins::secrets {
namespace {

// The keyring starts empty, so the first load finds nothing; the first vault makes and stores the
// key, and a second vault with a fresh source must find that same key rather than make another.
TEST(SecretsKeyring, KeyIsMadeOnFirstUseAndFoundAgain) {
  auto source = secret_service_key_source("com.dunaro.marvoki.keyring-test");
  EXPECT_FALSE(source->load().has_value());

  std::string sealed;
  {
    Vault first(secret_service_key_source("com.dunaro.marvoki.keyring-test"));
    sealed = first.protect("sandi-rahasia", "KataSandi");
  }
  auto stored = source->load();
  ASSERT_TRUE(stored.has_value());

  Vault second(secret_service_key_source("com.dunaro.marvoki.keyring-test"));
  EXPECT_EQ(second.reveal(sealed, "KataSandi"), "sandi-rahasia");
  EXPECT_EQ(source->load(), stored);  // not replaced
}

// Each schema name holds its own key, so a text sealed under one schema does not open under
// another.
TEST(SecretsKeyring, SchemasKeepSeparateKeys) {
  Vault a(secret_service_key_source("com.dunaro.marvoki.keyring-a"));
  Vault b(secret_service_key_source("com.dunaro.marvoki.keyring-b"));
  EXPECT_THROW(b.reveal(a.protect("x", "k"), "k"), Undecryptable);
}

TEST(SecretsKeyring, SystemVaultWorks) {
  EXPECT_EQ(system_vault().reveal(system_vault().protect("kuki", "_koak"), "_koak"), "kuki");
}

}  // namespace
}  // namespace marvoki::plugins::secrets
