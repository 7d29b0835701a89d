#pragma once
// A stand-in Secret Service on a test's private bus: one collection ("login", the default alias)
// that can be locked, items with attributes and a secret, plain sessions only, and an unlock
// prompt that the test answers in advance. Counts what the host asks of it.
//
// A locked collection behaves as GNOME Keyring's does: a search lists its items in the second
// (locked) list, their secrets are refused, and Unlock answers with a prompt. A keyring that has
// been locked since the service started hides more: the service reads an item's schema from the
// encrypted part of its file, so until the unlock every item reads as the generic schema and a
// search that names the schema (as libsecret's do) answers two empty lists.
#include <gio/gio.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "shell/testing/session_bus.h"

namespace marvoki::plugins::secrets::testing {

class FakeSecretService {
 public:
  explicit FakeSecretService(const std::string& address);  // throws when it cannot serve
  ~FakeSecretService();

  // Locks the collection while the service runs; an unlock is then asked through a prompt.
  void lock();
  // As a service that starts with the collection locked (a login that did not unlock it).
  void start_locked();
  // Refuses every secret, locked or not, as a service whose store cannot be read.
  void refuse_secrets();

  // How the next unlock prompts end: the user unlocks, dismisses the prompt, or never answers.
  enum class Answer { unlock, dismiss, none };
  void answer_prompts_with(Answer answer);

  int items() const;
  // Secrets stored: an item made, or an existing one replaced.
  int stores() const { return read(stores_); }
  // Unlock prompts shown.
  int prompts() const { return read(prompts_); }
  // Prompts the caller dismissed.
  int dismissals() const { return read(dismissals_); }
  bool locked() const { return read(locked_); }

 private:
  // A field as it is now; the service thread writes them under the lock.
  template <class T>
  T read(const T& field) const {
    std::lock_guard lock(mutex_);
    return field;
  }

  struct Item {
    std::string path;
    std::map<std::string, std::string> attributes;
    std::string label;
    std::string secret;
  };
  static void on_call(GDBusConnection*, const char*, const char* path, const char* interface,
                      const char* method, GVariant* params, GDBusMethodInvocation* invocation,
                      gpointer self);
  static GVariant* on_property(GDBusConnection*, const char*, const char* path,
                               const char* interface, const char* property, GError**,
                               gpointer self);
  void service_call(const std::string& method, GVariant* params, GDBusMethodInvocation* call);
  void collection_call(const std::string& method, GVariant* params, GDBusMethodInvocation* call);
  void item_call(const std::string& path, const std::string& method, GDBusMethodInvocation* call);
  void prompt_call(const std::string& path, const std::string& method, GDBusMethodInvocation* call);
  bool register_objects(GDBusConnection* connection);
  bool register_object(const std::string& path, const char* interface);
  Item* find_item(const std::string& path);
  GVariant* secret_of(const Item& item) const;
  std::string attribute(const Item& item, const std::string& name) const;

  mutable std::mutex mutex_;
  GDBusConnection* connection_ = nullptr;  // the service thread's
  GDBusNodeInfo* info_ = nullptr;
  std::vector<Item> items_;
  bool locked_ = false;
  bool schemas_hidden_ = false;  // locked since the start: schemas unknown until the unlock
  bool refuse_secrets_ = false;
  Answer answer_ = Answer::unlock;
  int stores_ = 0;
  int prompts_ = 0;
  int dismissals_ = 0;
  int next_prompt_ = 0;
  std::map<std::string, std::vector<std::string>> pending_;  // prompt path -> objects to unlock
  std::unique_ptr<shell::testing::ServiceThread> thread_;
};

}  // namespace marvoki::plugins::secrets::testing
