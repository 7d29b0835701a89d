/*
 * Drives the notification plugin through a FakeApp under several bus setups: an unusable address,
 * no address at all, a private bus without the service, and a private bus with a hanging or
 * recording service. Each test sets DBUS_SESSION_BUS_ADDRESS through ScopedEnv. ask then runs the
 * four permission commands and one notify, timing them together so a denial must also be quick.
 * The last test checks argument errors and the commands answered without the service.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <optional>
#include <thread>

#include "fake_notification_service.h"
#include "plugins/notification.h"
#include "shell/testing/fake_app.h"

namespace marvoki::plugins::notification {
namespace {

using namespace std::chrono_literals;
using shell::Json;

// Sets an environment variable for one test.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied now because getenv's pointer may no longer be valid once setenv
    // runs.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Kept as a pointer, so name must outlive the object; the tests pass string literals.
  const char* name_;
  std::optional<std::string> old_;
};

class Notification : public ::testing::Test {
 protected:
  void SetUp() override {
    shell::Context c;
    // The product name reaches the Service through setup and comes back as app_name in the
    // recording service.
    c.identity = {"Marvoki", "0.4.3", "com.dunaro.marvoki"};
    std::vector<std::unique_ptr<shell::Plugin>> plugins;
    plugins.push_back(init());
    app_ =
        std::make_unique<shell::testing::FakeApp>(std::move(c), shell::Paths{}, std::move(plugins));
    // Must run before any call so the Service is built with the product name.
    app_->setup_plugins();
  }

  // The answers of the permission commands and the time they took together.
  struct Answers {
    Json granted, requested, state, checked, notified;
    std::chrono::milliseconds took;
  };
  Answers ask() {
    auto start = std::chrono::steady_clock::now();
    Answers a;
    auto value = [](const shell::CallResult& r) {
      // Errors become text so a failed call compares unequal to every expected value and its
      // message shows in the failure.
      return r.ok ? r.value : Json("error: " + r.error);
    };
    a.granted = value(app_->call("plugin:notification|is_permission_granted"));
    a.requested = value(app_->call("plugin:notification|request_permission"));
    a.state = value(app_->call("plugin:notification|permission_state"));
    a.checked = value(app_->call("plugin:notification|check_permissions"));
    a.notified = value(
        app_->call("plugin:notification|notify",
                   {{"options", {{"title", "Pengunduhan laporan-2025-01-31.zip berhasil"}}}}));
    // Covers all five calls, so a time-out paid on any of them counts.
    a.took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    return a;
  }

  void expect_denied(const Answers& a, std::chrono::milliseconds within) {
    EXPECT_EQ(a.granted, false);
    EXPECT_EQ(a.requested, "denied");
    EXPECT_EQ(a.state, "denied");
    EXPECT_EQ(a.checked, "denied");
    // notify answers null even when nothing was shown, because the plugin drops show's result.
    EXPECT_EQ(a.notified, nullptr);
    EXPECT_LT(a.took, within);
  }

  std::unique_ptr<shell::testing::FakeApp> app_;
};

TEST_F(Notification, WithoutABusEveryCallAnswersAtOnce) {
  // An address with no transport GIO knows, so connecting fails at once without waiting on a
  // socket.
  ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", "disabled:");
  expect_denied(ask(), 500ms);
}

TEST_F(Notification, WithoutAnyBusAddressNothingIsStarted) {
  ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", nullptr);
  // With both unset, session_bus_address gives nothing and no connection is tried.
  ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
  expect_denied(ask(), 500ms);
}

TEST_F(Notification, ABusWithoutTheServiceDenies) {
  testing::SessionBus session;
  ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", session.address().c_str());
  // The probe fails because nobody owns the notification name on the fresh bus.
  expect_denied(ask(), 1000ms);
}

TEST_F(Notification, AStuckServiceCostsOnlyTheTimeOut) {
  testing::SessionBus session;
  testing::FakeNotificationService service(session.address(), true);
  ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", session.address().c_str());
  // The first probe waits out its time-out; the answer is then kept for a moment.
  expect_denied(ask(), 3000ms);
}

TEST_F(Notification, AServiceGrantsAndShowsNotifications) {
  testing::SessionBus session;
  testing::FakeNotificationService service(session.address(), false);
  ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", session.address().c_str());
  // ask's notify is the first one shown, so shown holds it plus the two batch entries.
  Answers a = ask();
  EXPECT_EQ(a.granted, true);
  EXPECT_EQ(a.requested, "granted");
  EXPECT_EQ(a.state, "granted");
  EXPECT_EQ(a.notified, nullptr);

  auto batch = app_->call("plugin:notification|batch",
                          {{"notifications", {{{"title", "a"}, {"body", "b"}}, {{"title", "c"}}}}});
  EXPECT_TRUE(batch.ok) << batch.error;
  auto shown = service.shown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].app_name, "Marvoki");
  EXPECT_EQ(shown[0].title, "Pengunduhan laporan-2025-01-31.zip berhasil");
  // The omitted body arrives as an empty string.
  EXPECT_EQ(shown[0].body, "");
  EXPECT_EQ(shown[1].title, "a");
  EXPECT_EQ(shown[1].body, "b");
  EXPECT_EQ(shown[2].title, "c");
}

TEST_F(Notification, ChecksItsArgumentsAndAnswersTheOtherCommands) {
  ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", "disabled:");
  // In order: no options, options not an object, no title, numeric title, numeric body; each must
  // fail before the service is touched.
  for (const Json& bad :
       {Json::object(), Json{{"options", "x"}}, Json{{"options", {{"body", "b"}}}},
        Json{{"options", {{"title", 5}}}}, Json{{"options", {{"title", "t"}, {"body", 5}}}}}) {
    auto r = app_->call("plugin:notification|notify", bad);
    EXPECT_FALSE(r.ok) << bad.dump();
    // rfind at position 0 checks that the error starts with this prefix.
    EXPECT_EQ(r.error.rfind("invalid args `options` for command `notify`", 0), 0u) << r.error;
  }
  EXPECT_EQ(app_->call("plugin:notification|get_active").value, Json::array());
  EXPECT_EQ(app_->call("plugin:notification|list_channels").value, Json::array());
  // cancel succeeds whatever it names, since nothing is ever tracked.
  EXPECT_TRUE(app_->call("plugin:notification|cancel", {{"notifications", {1}}}).ok);
  EXPECT_EQ(app_->call("plugin:notification|register_listener", {{"event", "x"}}).error,
            "notification: listeners are not supported on this platform");
  // Exactly the one embedded permission script.
  ASSERT_EQ(app_->plugin("notification")->page_scripts().size(), 1u);
}

}  // namespace
}  // namespace marvoki::plugins::notification
