/*
 * Runs the plugin's router against roots that hold nothing: only the exact names kirim and
 * daftar_perangkat are handled, each answers through its own task, and invoke hands the call's
 * resolver to that task before returning.
 */
#include <gtest/gtest.h>

#include "plugin.h"
#include "shell/invocation.h"
#include "shell/testing/fake_app.h"

namespace marvoki::plugins::portiva {
namespace {

std::unique_ptr<shell::testing::FakeApp> make_app() {
  std::vector<std::unique_ptr<shell::Plugin>> plugins;
  // Roots that hold nothing: the port list is empty and no device is reachable.
  plugins.push_back(make_plugin({"/nonexistent/sys", "/nonexistent/dev", "/nonexistent/proc"}));
  auto app = std::make_unique<shell::testing::FakeApp>(shell::Context{}, shell::Paths{},
                                                       std::move(plugins));
  app->setup_plugins();
  return app;
}

TEST(PortivaRouter, OnlyTheExactCommandNamesAreHandled) {
  auto app = make_app();
  for (std::string name :
       {"Kirim", "KIRIM", "kirim ", "kirimx", "kiri", "Daftar_perangkat", "daftar_perangkat2",
        "daftar-perangkat", "check_permissions", "request_permissions", ""}) {
    // The arguments form a valid kirim payload, so only the command name can make the call fail.
    auto r = app->call("plugin:portiva|" + name, {{"muatan", {{"alamat", "x"}, {"data", {}}}}});
    EXPECT_FALSE(r.ok) << name;
    EXPECT_EQ(r.error, "Command " + name + " not found");
  }
}

TEST(PortivaRouter, BothCommandsAnswerThroughTheirTasks) {
  auto app = make_app();
  // Under the empty roots ttyS0 cannot be opened, yet the call still succeeds with null.
  auto kirim =
      app->call("plugin:portiva|kirim", {{"muatan", {{"alamat", "ttyS0"}, {"data", {1}}}}});
  ASSERT_TRUE(kirim.ok) << kirim.error;
  EXPECT_TRUE(kirim.value.is_null());

  // Arguments are ignored; an unreadable machine gives an empty list, never an error.
  auto list = app->call("plugin:portiva|daftar_perangkat", {{"anything", 1}});
  ASSERT_TRUE(list.ok) << list.error;
  EXPECT_EQ(list.value, shell::Json::parse(R"({"data":[]})"));
}

TEST(PortivaRouter, TheRouterReturnsBeforeTheCommandRunsAndTakesTheCall) {
  auto app = make_app();
  shell::Invocation call;
  call.plugin = "portiva";
  call.name = "daftar_perangkat";
  auto answered = std::make_shared<std::promise<shell::CallResult>>();
  call.resolver = shell::Resolver([answered](shell::CallResult r) { answered->set_value(r); });
  // invoke returns true for a name it takes; the resolver is then no longer pending in call,
  // because the task holds the answer.
  ASSERT_TRUE(app->plugin("portiva")->invoke(*app, call));
  EXPECT_FALSE(call.resolver.pending());  // the task owns the answer now
  auto future = answered->get_future();
  // The answer comes later from the task, within 5 s.
  ASSERT_EQ(future.wait_for(std::chrono::seconds(5)), std::future_status::ready);
  EXPECT_TRUE(future.get().ok);
}

}  // namespace
}  // namespace marvoki::plugins::portiva
