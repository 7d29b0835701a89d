#include <libsecret/secret.h>
#include <sodium.h>

#include <cstring>
#include <memory>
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

struct Unref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
using Service = std::unique_ptr<SecretService, Unref>;

struct FreeItems {
  void operator()(GList* items) const { g_list_free_full(items, g_object_unref); }
};
using Items = std::unique_ptr<GList, FreeItems>;

// The key in an item's secret, once it has been loaded; nothing when it does not load (the
// item's collection is still locked).
std::optional<Key> key_of(SecretItem* item) {
  GError* error = nullptr;
  if (!secret_item_load_secret_sync(item, nullptr, &error)) {
    if (error) g_error_free(error);
    return std::nullopt;
  }
  SecretValue* value = secret_item_get_secret(item);
  if (!value) return std::nullopt;
  gsize size = 0;
  const gchar* text = secret_value_get(value, &size);
  Key key{};
  std::size_t len = 0;
  int rc = sodium_base642bin(key.data(), key.size(), text, size, nullptr, &len, nullptr, kVariant);
  secret_value_unref(value);
  if (rc != 0 || len != key.size()) {
    throw Unavailable("the protection key in the Secret Service is damaged");
  }
  return key;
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

  // Every collection is searched, locked ones too: a key that exists is never taken for a
  // missing one. A locked key is unlocked through the service's own prompt.
  std::optional<Key> load() override {
    GError* error = nullptr;
    Service service(secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error));
    if (!service) throw Unavailable("the Secret Service cannot be reached: " + take_message(error));
    GHashTable* attributes = secret_attributes_build(&schema_, "purpose", kPurpose, nullptr);
    Items items(secret_service_search_sync(service.get(), &schema_, attributes, SECRET_SEARCH_ALL,
                                           nullptr, &error));
    g_hash_table_unref(attributes);
    if (error) throw Unavailable("the Secret Service cannot be searched: " + take_message(error));
    if (!items) return std::nullopt;

    for (GList* l = items.get(); l; l = l->next) {
      auto* item = static_cast<SecretItem*>(l->data);
      if (!secret_item_get_locked(item)) {
        if (auto key = key_of(item)) return key;
      }
    }
    GList* unlocked = nullptr;
    secret_service_unlock_sync(service.get(), items.get(), nullptr, &unlocked, &error);
    if (unlocked) g_list_free_full(unlocked, g_object_unref);
    if (error) {
      throw Unavailable("the keyring that holds the protection key was not unlocked: " +
                        take_message(error));
    }
    for (GList* l = items.get(); l; l = l->next) {
      if (auto key = key_of(static_cast<SecretItem*>(l->data))) return key;
    }
    throw Unavailable("the keyring that holds the protection key stays locked");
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
