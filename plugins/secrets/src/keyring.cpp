#include <libsecret/secret.h>
#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "plugins/secrets.h"
#include "secret_service_bus.h"

namespace marvoki::plugins::secrets {

namespace {
constexpr const char* kPurpose = "store-key";
constexpr const char* kLabel = "Marvoki protection key";
constexpr int kVariant = sodium_base64_VARIANT_ORIGINAL;

struct Unref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
using Service = std::unique_ptr<SecretService, Unref>;
using Item = std::unique_ptr<SecretItem, Unref>;
using Collection = std::unique_ptr<SecretCollection, Unref>;

struct FreeItems {
  void operator()(GList* items) const { g_list_free_full(items, g_object_unref); }
};
using Items = std::unique_ptr<GList, FreeItems>;

struct SecretValueUnref {
  void operator()(SecretValue* value) const { secret_value_unref(value); }
};
using Value = std::unique_ptr<SecretValue, SecretValueUnref>;

Service connect() {
  GError* error = nullptr;
  Service service(secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error));
  if (!service) throw Unavailable("the Secret Service cannot be reached: " + take_message(error));
  return service;
}

SecretServiceBus bus_of(const Service& service) {
  auto* proxy = G_DBUS_PROXY(service.get());
  return SecretServiceBus(g_dbus_proxy_get_connection(proxy), g_dbus_proxy_get_name(proxy));
}

// The key in the secret of the unlocked item at `path`, read through libsecret's search (which
// opens the secret in the session's encryption). An item that exists and does not give a key is
// an error, never taken for a missing key.
Key key_at(const Service& service, const SecretSchema& schema, const std::string& path) {
  GError* error = nullptr;
  GHashTable* wanted = secret_attributes_build(&schema, "purpose", kPurpose, nullptr);
  Items items(secret_service_search_sync(service.get(), &schema, wanted, SECRET_SEARCH_LOAD_SECRETS,
                                         nullptr, &error));
  g_hash_table_unref(wanted);
  if (error) {
    throw Unavailable("the protection key in the Secret Service cannot be read: " +
                      take_message(error));
  }
  Value value;
  for (GList* l = items.get(); l && !value; l = l->next) {
    auto* item = static_cast<SecretItem*>(l->data);
    if (path == g_dbus_proxy_get_object_path(G_DBUS_PROXY(item))) {
      value.reset(secret_item_get_secret(item));
    }
  }
  if (!value) throw Unavailable("the Secret Service does not give the protection key's secret");
  gsize size = 0;
  const gchar* text = secret_value_get(value.get(), &size);
  Key key{};
  std::size_t len = 0;
  int rc = sodium_base642bin(key.data(), key.size(), text, size, nullptr, &len, nullptr, kVariant);
  if (rc != 0 || len != key.size()) {
    sodium_memzero(key.data(), key.size());
    throw Unavailable("the protection key in the Secret Service is damaged");
  }
  return key;
}

bool contains(const std::vector<std::string>& paths, const std::string& path) {
  return std::find(paths.begin(), paths.end(), path) != paths.end();
}

void add_missing(std::vector<std::string>& to, const std::vector<std::string>& paths) {
  for (const auto& p : paths) {
    if (!contains(to, p)) to.push_back(p);
  }
}

class SecretServiceSource final : public KeySource {
 public:
  SecretServiceSource(std::string name, std::chrono::milliseconds prompt_limit)
      : name_(std::move(name)), prompt_limit_(prompt_limit) {
    std::memset(&schema_, 0, sizeof schema_);
    schema_.name = name_.c_str();
    schema_.flags = SECRET_SCHEMA_NONE;
    schema_.attributes[0] = {"purpose", SECRET_SCHEMA_ATTRIBUTE_STRING};
    schema_.attributes[1] = {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING};
  }

  // Nothing means no key exists: never said while a keyring that may hold the key is locked. A
  // locked keyring hides more than its secrets: GNOME Keyring, locked since the login, knows its
  // items' schema only once unlocked, so a search by the schema answers two empty lists. So the
  // locked items that the search by schema finds, those that a search by the purpose alone finds
  // (the service matches that attribute while locked) and the default keyring, where a new key
  // would go, are all unlocked through the service's prompt before the answer is given.
  std::optional<Key> load() override {
    Service service = connect();
    SecretServiceBus bus = bus_of(service);
    SecretServiceBus::Found found = bus.search(attributes(true));
    if (!found.unlocked.empty()) return key_at(service, schema_, found.unlocked.front());

    std::vector<std::string> candidates = found.locked;
    add_missing(candidates, bus.search(attributes(false)).locked);
    std::string keyring = bus.default_collection();
    if (contains(bus.locked_collections(), keyring)) add_missing(candidates, {keyring});
    if (candidates.empty()) return std::nullopt;

    bus.unlock(candidates, prompt_limit_);
    found = bus.search(attributes(true));
    if (!found.unlocked.empty()) return key_at(service, schema_, found.unlocked.front());
    std::vector<std::string> locked = bus.locked_collections();
    bool still_locked = !found.locked.empty() ||
                        std::any_of(candidates.begin(), candidates.end(),
                                    [&](const std::string& c) { return contains(locked, c); });
    if (still_locked)
      throw Unavailable("the keyring that may hold the protection key stays locked");
    return std::nullopt;
  }

  // Made in the default keyring as a new item: never over an item that exists (a replacing store
  // would overwrite a key that a locked keyring hid from the search).
  void store(const Key& key) override {
    Service service = connect();
    SecretServiceBus bus = bus_of(service);
    std::string keyring = bus.default_collection();
    if (keyring.empty()) throw Unavailable("the Secret Service has no default keyring");
    if (contains(bus.locked_collections(), keyring)) bus.unlock({keyring}, prompt_limit_);

    GError* error = nullptr;
    Collection collection(secret_collection_for_alias_sync(
        service.get(), SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, &error));
    if (!collection) {
      throw Unavailable("the default keyring cannot be opened: " + take_message(error));
    }
    std::string text(sodium_base64_encoded_len(key.size(), kVariant), '\0');
    sodium_bin2base64(text.data(), text.size(), key.data(), key.size(), kVariant);
    Value value(secret_value_new(text.c_str(), -1, "text/plain"));
    sodium_memzero(text.data(), text.size());
    GHashTable* wanted = secret_attributes_build(&schema_, "purpose", kPurpose, nullptr);
    Item item(secret_item_create_sync(collection.get(), &schema_, wanted, kLabel, value.get(),
                                      SECRET_ITEM_CREATE_NONE, nullptr, &error));
    g_hash_table_unref(wanted);
    if (!item) {
      throw Unavailable("the protection key cannot be kept in the Secret Service: " +
                        take_message(error));
    }
  }

 private:
  // The key item's attributes as libsecret stores them: with the schema's name, or without it.
  std::map<std::string, std::string> attributes(bool with_schema) const {
    std::map<std::string, std::string> out{{"purpose", kPurpose}};
    if (with_schema) out["xdg:schema"] = name_;
    return out;
  }

  std::string name_;
  std::chrono::milliseconds prompt_limit_;
  SecretSchema schema_;
};
}  // namespace

std::unique_ptr<KeySource> secret_service_key_source(std::string schema_name,
                                                     std::chrono::milliseconds prompt_limit) {
  return std::make_unique<SecretServiceSource>(std::move(schema_name), prompt_limit);
}

Vault& system_vault() {
  static Vault vault(secret_service_key_source("com.dunaro.marvoki"));
  return vault;
}

}  // namespace marvoki::plugins::secrets
