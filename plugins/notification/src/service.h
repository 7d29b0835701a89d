#pragma once
#include <chrono>
#include <mutex>
#include <optional>
#include <string>

namespace marvoki::plugins::notification {

// The desktop's notification service (org.freedesktop.Notifications on the session bus). Every
// call is bounded by a short time-out, so a missing or stuck service costs at most that long;
// blocking: call from worker threads.
class Service {
 public:
  explicit Service(std::string app_name) : app_name_(std::move(app_name)) {}

  // Whether a notification service answers. A positive answer is kept for the run; a negative
  // one is asked again after a few seconds.
  bool available();

  // Shows one notification; false when it could not be delivered.
  bool show(const std::string& title, const std::string& body);

 private:
  std::string app_name_;
  std::mutex mutex_;
  std::optional<bool> known_;
  std::chrono::steady_clock::time_point asked_;
};

// The session bus address from the environment (DBUS_SESSION_BUS_ADDRESS, else the runtime
// folder's "bus" socket); nothing when there is none. A bus is never started.
std::optional<std::string> session_bus_address();

}  // namespace marvoki::plugins::notification
