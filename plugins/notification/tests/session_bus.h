#pragma once
// A private D-Bus session bus (a dbus-daemon started by the test) and a stand-in notification
// service on it that records what it is asked to show, or never answers.
#include <gio/gio.h>
#include <sys/types.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace marvoki::plugins::notification::testing {

class SessionBus {
 public:
  SessionBus();  // throws when dbus-daemon cannot start
  ~SessionBus();
  const std::string& address() const { return address_; }

 private:
  pid_t pid_ = -1;
  std::string address_;
};

struct Shown {
  std::string app_name, title, body;
};

class FakeNotificationService {
 public:
  // hang: every method call is left unanswered.
  FakeNotificationService(const std::string& address, bool hang);
  ~FakeNotificationService();
  std::vector<Shown> shown();

 private:
  static void on_call(GDBusConnection*, const char*, const char*, const char*, const char* method,
                      GVariant* params, GDBusMethodInvocation* invocation, gpointer self);
  bool hang_;
  GMainContext* context_ = nullptr;
  GMainLoop* loop_ = nullptr;
  GDBusConnection* connection_ = nullptr;
  std::thread thread_;
  std::mutex mutex_;
  std::vector<Shown> shown_;
  std::vector<GDBusMethodInvocation*> held_;
};

}  // namespace marvoki::plugins::notification::testing
