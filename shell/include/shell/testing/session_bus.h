#pragma once
// A private D-Bus session bus for a test, and a thread that serves a stand-in service on it.
#include <gio/gio.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <thread>

namespace shell::testing {

// A dbus-daemon of the test's own, with no service folders: nothing is started on demand (no
// keyring, no notification daemon), only what the test serves itself.
class SessionBus {
 public:
  SessionBus();  // throws when dbus-daemon cannot start
  ~SessionBus();
  SessionBus(const SessionBus&) = delete;
  SessionBus& operator=(const SessionBus&) = delete;
  const std::string& address() const { return address_; }

 private:
  pid_t pid_ = -1;
  std::string address_;
  std::string config_;
};

// One private session bus for the whole test process, made on first use and named in
// DBUS_SESSION_BUS_ADDRESS, so that the code under test finds it as the session bus (GLib keeps
// the first session bus it connects to for the life of the process).
const SessionBus& private_session_bus();

// A connection to the bus served from a thread with its own main context. `setup` runs on that
// thread once connected (to register objects), then the well-known name is taken.
class ServiceThread {
 public:
  ServiceThread(const std::string& address, const std::string& name,
                std::function<bool(GDBusConnection*)> setup);  // throws when it cannot serve
  ~ServiceThread();
  ServiceThread(const ServiceThread&) = delete;
  ServiceThread& operator=(const ServiceThread&) = delete;

  // Runs fn on the service's thread and waits for it.
  void run(const std::function<void()>& fn);

 private:
  GMainContext* context_ = nullptr;
  GMainLoop* loop_ = nullptr;
  GDBusConnection* connection_ = nullptr;
  std::thread thread_;
};

}  // namespace shell::testing
