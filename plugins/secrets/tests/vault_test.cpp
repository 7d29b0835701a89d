/*
 * Tests Vault against an in-memory key source that counts every load and store. The fixture owns
 * the key slot and the counters, and each source made by make() points at them, so a second vault
 * stands for the next run finding the key stored by the first. A source set to broken throws
 * Unavailable on load, which covers a Secret Service that cannot be reached.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "plugins/secrets.h"

namespace marvoki::plugins::secrets {
namespace {

// A key source in memory that counts what the vault asks of it.
struct MemorySource final : KeySource {
  // These point into the fixture, so every source it makes shares one stored key and one pair of
  // counts.
  std::optional<Key>* slot;
  int* loads;
  int* stores;
  bool broken = false;
  MemorySource(std::optional<Key>* s, int* l, int* st) : slot(s), loads(l), stores(st) {}
  std::optional<Key> load() override {
    ++*loads;
    // The load is counted before the throw, so a failed fetch still shows in loads.
    if (broken) throw Unavailable("no Secret Service");
    return *slot;
  }
  void store(const Key& key) override {
    ++*stores;
    *slot = key;
  }
};

struct SecretsVault : ::testing::Test {
  std::optional<Key> slot;
  int loads = 0, stores = 0;
  std::unique_ptr<Vault> make() {
    return std::make_unique<Vault>(std::make_unique<MemorySource>(&slot, &loads, &stores));
  }
};

TEST_F(SecretsVault, RoundTripsWithAKeyMadeOnceAndKept) {
  auto vault = make();
  // The trailing bytes are the UTF-8 encoding of an accented letter, so non-ASCII text must
  // survive the round trip.
  std::string secret = "rahasia-123 \xC3\xA9";
  std::string sealed = vault->protect(secret, "KataSandi");
  // The clear text must not appear anywhere in the sealed text.
  EXPECT_EQ(sealed.find(secret), std::string::npos);
  EXPECT_EQ(vault->reveal(sealed, "KataSandi"), secret);
  EXPECT_EQ(vault->reveal(vault->protect("", "x"), "x"), "");
  EXPECT_EQ(stores, 1);
  EXPECT_EQ(loads, 1);  // fetched once, then kept in memory

  // A second vault (the next run) finds the stored key and opens the old text.
  auto next = make();
  EXPECT_EQ(next->reveal(sealed, "KataSandi"), secret);
  EXPECT_EQ(stores, 1);
}

TEST_F(SecretsVault, EachProtectionUsesAFreshNonce) {
  auto vault = make();
  EXPECT_NE(vault->protect("same", "k"), vault->protect("same", "k"));
}

TEST_F(SecretsVault, RefusesDamagedForeignOrMovedTexts) {
  auto vault = make();
  std::string sealed = vault->protect("kuki", "_koak");
  std::string flipped = sealed;
  // Replacing byte 10 with 'A', or with 'B' when it already is 'A', always changes it.
  flipped[10] = flipped[10] == 'A' ? 'B' : 'A';
  struct Case {
    const char* what;
    std::string text;
    std::string context;
  } cases[] = {
      {"other context", sealed, "_kots"},
      {"flipped byte", flipped, "_koak"},
      {"not base64", "***", "_koak"},
      {"too short", "AAAA", "_koak"},
      {"empty", "", "_koak"},
  };
  for (const auto& c : cases) {
    EXPECT_THROW(vault->reveal(c.text, c.context), Undecryptable) << c.what;
  }
  // Under another user's key the text does not open either.
  std::optional<Key> other_slot;
  int l = 0, s = 0;
  Vault other(std::make_unique<MemorySource>(&other_slot, &l, &s));
  EXPECT_THROW(other.reveal(sealed, "_koak"), Undecryptable);
}

TEST_F(SecretsVault, NoKeySourceMeansNoProtectionAndNoNewKey) {
  auto source = std::make_unique<MemorySource>(&slot, &loads, &stores);
  source->broken = true;
  Vault vault(std::move(source));
  EXPECT_THROW(vault.protect("x", "k"), Unavailable);
  // Unavailable and not Undecryptable: the missing key is reported before the text is judged.
  EXPECT_THROW(vault.reveal("AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", "k"),
               Unavailable);
  EXPECT_EQ(stores, 0);
}

TEST_F(SecretsVault, AKeyThatCannotBeHadIsNotAskedForAgainInThisRun) {
  auto source = std::make_unique<MemorySource>(&slot, &loads, &stores);
  MemorySource* keys = source.get();
  keys->broken = true;
  Vault vault(std::move(source));
  EXPECT_THROW(vault.protect("x", "k"), Unavailable);
  // The source works again, yet the vault still throws and loads stays at 1.
  keys->broken = false;  // a prompt the user dismissed is not shown again
  EXPECT_THROW(vault.protect("x", "k"), Unavailable);
  EXPECT_THROW(vault.reveal("AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", "k"),
               Unavailable);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(stores, 0);
}

TEST(SecretsRunVault, ItsKeyOpensItsTextsButNoOtherVaultDoes) {
  std::string sealed = run_vault().protect("kuki", "_koak");
  EXPECT_EQ(run_vault().reveal(sealed, "_koak"), "kuki");
  // A fresh run key source holds a different key, so the text does not open under it.
  Vault other(run_key_source());
  EXPECT_THROW(other.reveal(sealed, "_koak"), Undecryptable);
}

TEST(SecretsService, UnreachableBusIsAClearError) {
  // Points the session bus at an address that cannot be reached.
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
  Vault vault(secret_service_key_source("com.dunaro.marvoki.test"));
  try {
    vault.protect("x", "k");
    FAIL() << "protected without a Secret Service";
  } catch (const Unavailable& e) {
    // The message must name the Secret Service.
    EXPECT_NE(std::string(e.what()).find("Secret Service"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace marvoki::plugins::secrets
