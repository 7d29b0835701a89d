#pragma once
// A stand-in Secret Service on a test's private bus: one collection ("login", the default alias)
// that can be locked, items with attributes and a secret, plain sessions only, and an unlock
// prompt that the test answers in advance. Counts what the host asks of it.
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

  // Locks the collection; an unlock is then asked through a prompt.
  void lock();
  // How the next unlock prompts end: the user unlocks, or dismisses the prompt.
  void answer_prompts_with(bool unlock);

  int items() const;
  int stores() const;   // secrets stored: an item made, or an existing one replaced
  int prompts() const;  // unlock prompts shown
  bool locked() const;

 private:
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

  mutable std::mutex mutex_;
  GDBusConnection* connection_ = nullptr;  // the service thread's
  GDBusNodeInfo* info_ = nullptr;
  std::vector<Item> items_;
  bool locked_ = false;
  bool unlock_on_prompt_ = true;
  int stores_ = 0;
  int prompts_ = 0;
  int next_prompt_ = 0;
  std::map<std::string, std::vector<std::string>> pending_;  // prompt path -> objects to unlock
  std::unique_ptr<shell::testing::ServiceThread> thread_;
};

}  // namespace marvoki::plugins::secrets::testing
