// The per-user key in the real GNOME Keyring: its daemon on a private bus, the user at its unlock
// prompt played by gcr's mock system prompter (the daemon asks it for the login password).
#include <gtest/gtest.h>
#include <libsecret/secret.h>

#define GCR_API_SUBJECT_TO_CHANGE
#include <gcr/gcr-base.h>

#include <chrono>
#include <cstring>

#include "keyring_daemon.h"
#include "plugins/secrets.h"
#include "shell/testing/session_bus.h"

namespace marvoki::plugins::secrets {
namespace {

using namespace std::chrono_literals;

constexpr const char* kSchema = "com.dunaro.marvoki";
constexpr const char* kPassword = "sandi-login-uji";
constexpr const char* kLogin = "/org/freedesktop/secrets/collection/login";

struct RealKeyring : ::testing::Test {
  std::unique_ptr<testing::KeyringDaemon> daemon;

  void SetUp() override {
    if (!testing::KeyringDaemon::installed()) {
      GTEST_SKIP() << "gnome-keyring-daemon is not installed (Debian package gnome-keyring): "
                      "the real keyring is not tested";
    }
    shell::testing::private_session_bus();
    daemon = std::make_unique<testing::KeyringDaemon>(gcr_mock_prompter_start());
  }
  void TearDown() override {
    if (!daemon) return;
    secret_service_disconnect();
    daemon.reset();
    gcr_mock_prompter_stop();
  }

  // A new run of the program: a vault that has not fetched the key yet.
  static Vault run() { return Vault(secret_service_key_source(kSchema, 30s)); }

  // The daemon starts anew: libsecret's session with the last one is gone.
  void restart_locked() {
    secret_service_disconnect();
    daemon->start_locked();
  }

  static GVariant* call_service(const char* method, GVariant* arguments, const char* reply) {
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    GVariant* answer = g_dbus_connection_call_sync(
        bus, "org.freedesktop.secrets", "/org/freedesktop/secrets",
        "org.freedesktop.Secret.Service", method, arguments, G_VARIANT_TYPE(reply),
        G_DBUS_CALL_FLAGS_NONE, 10000, nullptr, nullptr);
    g_object_unref(bus);
    return answer;
  }

  static bool login_locked() {
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    GVariant* answer = g_dbus_connection_call_sync(
        bus, "org.freedesktop.secrets", kLogin, "org.freedesktop.DBus.Properties", "Get",
        g_variant_new("(ss)", "org.freedesktop.Secret.Collection", "Locked"), G_VARIANT_TYPE("(v)"),
        G_DBUS_CALL_FLAGS_NONE, 10000, nullptr, nullptr);
    g_object_unref(bus);
    if (!answer) return false;
    GVariant* value = nullptr;
    g_variant_get(answer, "(v)", &value);
    bool locked = g_variant_get_boolean(value);
    g_variant_unref(value);
    g_variant_unref(answer);
    return locked;
  }

  static void lock_login() {
    GVariant* answer = call_service("Lock", g_variant_new_parsed("([%o],)", kLogin), "(aoo)");
    ASSERT_NE(answer, nullptr);
    g_variant_unref(answer);
  }

  // The secrets of every key item, read while the keyring is unlocked.
  static std::vector<std::string> stored_keys() {
    SecretSchema schema;
    std::memset(&schema, 0, sizeof schema);
    schema.name = kSchema;
    schema.attributes[0] = {"purpose", SECRET_SCHEMA_ATTRIBUTE_STRING};
    GHashTable* wanted = secret_attributes_build(&schema, "purpose", "store-key", nullptr);
    GList* items = secret_service_search_sync(
        nullptr, &schema, wanted,
        static_cast<SecretSearchFlags>(SECRET_SEARCH_ALL | SECRET_SEARCH_LOAD_SECRETS), nullptr,
        nullptr);
    g_hash_table_unref(wanted);
    std::vector<std::string> keys;
    for (GList* l = items; l; l = l->next) {
      SecretValue* value = secret_item_get_secret(static_cast<SecretItem*>(l->data));
      keys.emplace_back(value ? secret_value_get_text(value) : "(unreadable)");
      if (value) secret_value_unref(value);
    }
    g_list_free_full(items, g_object_unref);
    return keys;
  }
};

// A login that did not unlock the keyring (an automatic login): the daemon comes up with the login
// keyring locked and, until it is unlocked, finds no item by the key's schema.
TEST_F(RealKeyring, ALoginKeyringLeftLockedKeepsItsKeyThroughADismissedAndAnAnsweredPrompt) {
  daemon->start_unlocked(kPassword);
  std::string sealed = run().protect("Sandi-Rahasia-8841", "KataSandi");
  std::vector<std::string> keys = stored_keys();
  ASSERT_EQ(keys.size(), 1u);

  restart_locked();
  ASSERT_TRUE(login_locked());

  gcr_mock_prompter_expect_password_cancel();
  {
    Vault next = run();
    EXPECT_THROW(next.reveal(sealed, "KataSandi"), Unavailable);
    EXPECT_THROW(next.protect("kuki", "_koak"), Unavailable);
  }
  EXPECT_FALSE(gcr_mock_prompter_is_expecting());  // the daemon's prompt was shown, and cancelled
  EXPECT_TRUE(login_locked());

  gcr_mock_prompter_expect_password_ok(kPassword, nullptr);
  EXPECT_EQ(run().reveal(sealed, "KataSandi"), "Sandi-Rahasia-8841");
  EXPECT_FALSE(gcr_mock_prompter_is_expecting());
  EXPECT_FALSE(login_locked());
  EXPECT_EQ(stored_keys(), keys);  // the one key, its secret as it was

  // And in the next login, the same again: nothing was written over it.
  restart_locked();
  gcr_mock_prompter_expect_password_ok(kPassword, nullptr);
  EXPECT_EQ(run().reveal(sealed, "KataSandi"), "Sandi-Rahasia-8841");
  EXPECT_EQ(stored_keys(), keys);
}

TEST_F(RealKeyring, AKeyringLockedWhileTheSessionRunsIsUnlockedThroughItsPrompt) {
  daemon->start_unlocked(kPassword);
  std::string sealed = run().protect("kuki", "_koak");
  std::vector<std::string> keys = stored_keys();
  lock_login();
  ASSERT_TRUE(login_locked());

  gcr_mock_prompter_expect_password_ok(kPassword, nullptr);
  EXPECT_EQ(run().reveal(sealed, "_koak"), "kuki");
  EXPECT_FALSE(gcr_mock_prompter_is_expecting());
  EXPECT_EQ(stored_keys(), keys);
}

}  // namespace
}  // namespace marvoki::plugins::secrets
