/*
 * Talks to the desktop notification daemon over a fresh session-bus connection per request, with
 * every call bounded by a short time-out. available probes the daemon with GetServerInformation
 * and caches the answer under a mutex. show consults it first, so a missing daemon costs nothing
 * after the first probe, then sends Notify. session_bus_address only reads the environment and the
 * runtime folder.
 */
#include "service.h"

#include <gio/gio.h>

#include <cstdlib>
#include <memory>

namespace marvoki::plugins::notification {

namespace {

constexpr int kProbeTimeoutMs = 1500;
constexpr int kNotifyTimeoutMs = 2000;
constexpr auto kRetryAfter = std::chrono::seconds(5);
constexpr const char* kName = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";

struct Unref {
  // Closing before unref ends the private connection now rather than whenever the last reference
  // goes.
  void operator()(GDBusConnection* c) const {
    g_dbus_connection_close_sync(c, nullptr, nullptr);
    g_object_unref(c);
  }
};
using Connection = std::unique_ptr<GDBusConnection, Unref>;

Connection connect() {
  auto address = session_bus_address();
  if (!address) return nullptr;
  // A private connection must authenticate and register on the message bus itself to be usable
  // there.
  auto flags = static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                 G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION);
  GDBusConnection* c =
      g_dbus_connection_new_for_address_sync(address->c_str(), flags, nullptr, nullptr, nullptr);
  return Connection(c);
}

bool call(GDBusConnection* c, const char* method, GVariant* args, int timeout_ms) {
  GVariant* reply =
      g_dbus_connection_call_sync(c, kName, kPath, kName, method, args, nullptr,
                                  G_DBUS_CALL_FLAGS_NONE, timeout_ms, nullptr, nullptr);
  // Errors are dropped; only whether a reply came back within timeout_ms matters, and its contents
  // are ignored.
  if (!reply) return false;
  g_variant_unref(reply);
  return true;
}

}  // namespace

std::optional<std::string> session_bus_address() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address && *address) return std::string(address);
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return std::nullopt;
  // Example: XDG_RUNTIME_DIR=/run/x gives "unix:path=/run/x/bus", but only when that socket file
  // exists.
  std::string socket = std::string(runtime) + "/bus";
  if (!g_file_test(socket.c_str(), G_FILE_TEST_EXISTS)) return std::nullopt;
  return "unix:path=" + socket;
}

bool Service::available() {
  std::lock_guard lock(mutex_);
  auto now = std::chrono::steady_clock::now();
  // A success is kept for good; a failure is reused for kRetryAfter, e.g. a failed probe at 0s
  // answers false at 3s and is retried at 6s. The lock also makes concurrent callers wait for one
  // probe instead of each probing.
  if (known_ && (*known_ || now - asked_ < kRetryAfter)) return *known_;
  Connection c = connect();
  known_ = c && call(c.get(), "GetServerInformation", nullptr, kProbeTimeoutMs);
  asked_ = now;
  return *known_;
}

bool Service::show(const std::string& title, const std::string& body) {
  if (!available()) return false;
  Connection c = connect();
  if (!c) return false;
  GVariantBuilder actions, hints;
  g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
  g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
  // Per the notifications spec: replaces id 0 asks for a new notification, the icon is empty,
  // there are no actions or hints, and -1 leaves expiry to the server.
  GVariant* args = g_variant_new("(susssasa{sv}i)", app_name_.c_str(), 0u, "", title.c_str(),
                                 body.c_str(), &actions, &hints, -1);
  return call(c.get(), "Notify", args, kNotifyTimeoutMs);
}

}  // namespace marvoki::plugins::notification
