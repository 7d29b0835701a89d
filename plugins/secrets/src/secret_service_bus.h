#pragma once
// The Secret Service's own calls that the key source makes beside libsecret: searching, the lock
// state of collections, the default alias and the unlock with its prompt. Every answer is asked of
// the service at the time (libsecret's proxies keep properties that a later lock leaves stale).
#include <gio/gio.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace marvoki::plugins::secrets {

// The message of a GLib error, freeing it.
std::string take_message(GError* error);

class SecretServiceBus {
 public:
  // The connection and name of libsecret's service proxy: the prompt that an unlock opens belongs
  // to the connection that asked for it.
  SecretServiceBus(GDBusConnection* connection, std::string name);

  struct Found {
    std::vector<std::string> unlocked;
    std::vector<std::string> locked;
  };
  // Items of every collection whose attributes hold all of these. Throws Unavailable.
  Found search(const std::map<std::string, std::string>& attributes) const;

  // The collections that are locked now. Throws Unavailable.
  std::vector<std::string> locked_collections() const;

  // The collection behind the alias "default"; empty when there is none. Throws Unavailable.
  std::string default_collection() const;

  // Unlocks the objects (collections or items), through the service's prompt when it asks for one.
  // The prompt is dismissed when it has not been answered within `limit`. Throws Unavailable when
  // the prompt is dismissed, goes unanswered or cannot be shown, or the service refuses.
  void unlock(const std::vector<std::string>& objects, std::chrono::milliseconds limit) const;

 private:
  GVariant* call(const std::string& path, const char* interface, const char* method,
                 GVariant* arguments, const char* reply) const;
  void run_prompt(const std::string& prompt, std::chrono::milliseconds limit) const;

  GDBusConnection* connection_;
  std::string name_;
};

}  // namespace marvoki::plugins::secrets
