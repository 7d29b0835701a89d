/*
 * Checks the window plugin's commands against the fake app's main window. Queries answer from the
 * calling window, and set_fullscreen changes state only when given a boolean. Some commands are
 * refused as unsupported on this platform. A label with no window is refused, except by
 * get_all_windows, which answers an empty list.
 */
#include <gtest/gtest.h>

#include "shell/testing/fake_app.h"

namespace shell {
namespace {

struct WindowCommands : ::testing::Test {
  testing::FakeApp app;
  // Empty args carry no label, so the call is aimed at the calling window.
  CallResult call(const std::string& cmd, const Json& args = Json::object()) {
    return app.call("plugin:window|" + cmd, args);
  }
};

TEST_F(WindowCommands, QueriesAnswerFromTheCallingWindow) {
  // Setting fullscreen first makes is_fullscreen answer true, which shows the queries read the
  // window's state rather than a default.
  app.main_window.fullscreen = true;
  struct Case {
    const char* cmd;
    Json expected;
  } cases[] = {
      {"is_fullscreen", true},
      {"is_maximized", false},
      {"is_minimized", false},
      {"is_visible", true},
      {"is_focused", true},
      {"is_decorated", true},
      {"is_resizable", true},
      {"is_maximizable", true},
      {"is_minimizable", true},
      {"is_closable", true},
      {"is_enabled", true},
      {"is_always_on_top", false},
      {"title", "Marvoki"},
      {"scale_factor", 1.0},
      {"inner_size", {{"width", 800}, {"height", 600}}},
      {"outer_size", {{"width", 800}, {"height", 600}}},
      {"inner_position", {{"x", 0}, {"y", 0}}},
      {"outer_position", {{"x", 0}, {"y", 0}}},
      {"theme", "light"},
      {"get_all_windows", {"main"}},
  };
  for (const auto& c : cases) {
    CallResult r = call(c.cmd);
    ASSERT_TRUE(r.ok) << c.cmd << ": " << r.error;
    EXPECT_EQ(r.value, c.expected) << c.cmd;
  }
}

TEST_F(WindowCommands, SetFullscreenTakesOnlyABoolean) {
  ASSERT_TRUE(call("set_fullscreen", {{"value", true}}).ok);
  EXPECT_TRUE(app.main_window.fullscreen);
  // A text value is refused, and the true set just before is left in place.
  CallResult wrong = call("set_fullscreen", {{"value", "ya"}});
  EXPECT_FALSE(wrong.ok);
  EXPECT_NE(wrong.error.find("expected a boolean"), std::string::npos) << wrong.error;
  EXPECT_TRUE(app.main_window.fullscreen);
}

TEST_F(WindowCommands, OtherPlatformsCommandsAndMissingWindowsAreRefused) {
  for (const char* cmd : {"current_monitor", "cursor_position", "internal_toggle_maximize"}) {
    CallResult r = call(cmd);
    EXPECT_FALSE(r.ok) << cmd;
    EXPECT_EQ(r.error, std::string("Command ") + cmd + " is not supported on this platform");
  }
  // "label" names a window other than the caller; none has that label, so the call is refused with
  // its name.
  CallResult elsewhere = call("is_visible", {{"label", "lain"}});
  EXPECT_FALSE(elsewhere.ok);
  EXPECT_EQ(elsewhere.error, "window not found: lain");
  // Unlike the queries, listing windows under an unknown label is not an error but an empty list.
  EXPECT_EQ(call("get_all_windows", {{"label", "lain"}}).value, Json::array());
}

}  // namespace
}  // namespace shell
