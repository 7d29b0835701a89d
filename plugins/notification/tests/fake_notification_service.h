#pragma once
// A stand-in notification service on a test's private bus that records what it is asked to
// show, or never answers.
#include <gio/gio.h>

#include <mutex>
#include <string>
#include <vector>

#include "shell/testing/session_bus.h"

namespace marvoki::plugins::notification::testing {

using shell::testing::SessionBus;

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
  std::mutex mutex_;
  std::vector<Shown> shown_;
  std::vector<GDBusMethodInvocation*> held_;
  std::unique_ptr<shell::testing::ServiceThread> thread_;
};

}  // namespace marvoki::plugins::notification::testing
