#include <libsecret/secret.h>
#include <sodium.h>

#include <cstring>
#include <string>

#include "plugins/secrets.h"

namespace marvoki::plugins::secrets {

namespace {
constexpr const char* kPurpose = "store-key";
constexpr int kVariant = sodium_base64_VARIANT_ORIGINAL;

// The message of a GLib error, freeing it.
std::string take_message(GError* error) {
  std::string text = error && error->message ? error->message : "unknown error";
  if (error) g_error_free(error);
  return text;
}

class SecretServiceSource final : public KeySource {
 public:
  explicit SecretServiceSource(std::string name) : name_(std::move(name)) {
    std::memset(&schema_, 0, sizeof schema_);
    schema_.name = name_.c_str();
    schema_.flags = SECRET_SCHEMA_NONE;
    schema_.attributes[0] = {"purpose", SECRET_SCHEMA_ATTRIBUTE_STRING};
    schema_.attributes[1] = {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING};
  }

  std::optional<Key> load() override {
    GError* error = nullptr;
    gchar* text =
        secret_password_lookup_sync(&schema_, nullptr, &error, "purpose", kPurpose, nullptr);
    if (error) throw Unavailable("the Secret Service cannot be reached: " + take_message(error));
    if (!text) {
      refuse_when_locked();
      return std::nullopt;
    }
    Key key{};
    std::size_t len = 0;
    int rc = sodium_base642bin(key.data(), key.size(), text, std::strlen(text), nullptr, &len,
                               nullptr, kVariant);
    secret_password_free(text);
    if (rc != 0 || len != key.size()) {
      throw Unavailable("the protection key in the Secret Service is damaged");
    }
    return key;
  }

  void store(const Key& key) override {
    std::string text(sodium_base64_encoded_len(key.size(), kVariant), '\0');
    sodium_bin2base64(text.data(), text.size(), key.data(), key.size(), kVariant);
    GError* error = nullptr;
    gboolean ok =
        secret_password_store_sync(&schema_, SECRET_COLLECTION_DEFAULT, "Marvoki protection key",
                                   text.c_str(), nullptr, &error, "purpose", kPurpose, nullptr);
    sodium_memzero(text.data(), text.size());
    if (error || !ok) {
      throw Unavailable("the protection key cannot be kept in the Secret Service: " +
                        take_message(error));
    }
  }

 private:
  // A key that exists but was not handed out (a locked keyring, a dismissed prompt) must never
  // be replaced by a new one: every value protected under it would be lost.
  void refuse_when_locked() {
    GError* error = nullptr;
    GList* items = secret_password_search_sync(&schema_, SECRET_SEARCH_ALL, nullptr, &error,
                                               "purpose", kPurpose, nullptr);
    if (error) throw Unavailable("the Secret Service cannot be reached: " + take_message(error));
    bool exists = items != nullptr;
    g_list_free_full(items, g_object_unref);
    if (exists) throw Unavailable("the keyring that holds the protection key is locked");
  }

  std::string name_;
  SecretSchema schema_;
};
}  // namespace

std::unique_ptr<KeySource> secret_service_key_source(std::string schema_name) {
  return std::make_unique<SecretServiceSource>(std::move(schema_name));
}

Vault& system_vault() {
  static Vault vault(secret_service_key_source("com.dunaro.marvoki"));
  return vault;
}

}  // namespace marvoki::plugins::secrets
