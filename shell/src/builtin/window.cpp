/*
 * Answers the "window" command group for one window, chosen by the optional "label" argument or
 * else the calling window. Read-only queries come from a name-to-function table, each turning a
 * Window getter or a fixed value into JSON. set_fullscreen is the only command that changes the
 * window. Names of other platforms' window commands are rejected as unsupported, and any other
 * name returns false so the router reports it as not found.
 */
#include <map>
#include <set>
#include <string_view>

#include "builtin/builtin_plugins.h"
#include "shell/app.h"
#include "shell/invocation.h"
#include "shell/json.h"

namespace shell::builtin {

namespace {
Json size_json(Window::Size s) {
  return Json{{"width", s.width}, {"height", s.height}};
}
// Position reuses Window::Size: width is read as x and height as y.
Json position_json(Window::Size s) {
  return Json{{"x", s.width}, {"y", s.height}};
}

// The queries, each answered from the window alone.
using Query = Json (*)(const Window&);
// Shared by is_resizable, is_maximizable and is_minimizable, so all three give the same answer.
Json resizable(const Window& w) {
  return w.is_resizable();
}
Json always(const Window&) {
  return true;
}
// Commands with fixed answers: is_always_on_top is always false, theme is always "light", and
// is_closable and is_enabled are always true.
const std::map<std::string_view, Query> kQueries = {
    {"is_fullscreen", [](const Window& w) -> Json { return w.is_fullscreen(); }},
    {"is_maximized", [](const Window& w) -> Json { return w.is_maximized(); }},
    {"is_minimized", [](const Window& w) -> Json { return w.is_minimized(); }},
    {"is_visible", [](const Window& w) -> Json { return w.is_visible(); }},
    {"is_focused", [](const Window& w) -> Json { return w.is_focused(); }},
    {"is_decorated", [](const Window& w) -> Json { return w.is_decorated(); }},
    {"is_resizable", resizable},
    {"is_maximizable", resizable},
    {"is_minimizable", resizable},
    {"is_closable", always},
    {"is_enabled", always},
    {"is_always_on_top", [](const Window&) -> Json { return false; }},
    {"title", [](const Window& w) -> Json { return w.title(); }},
    {"scale_factor", [](const Window& w) -> Json { return w.scale_factor(); }},
    {"inner_size", [](const Window& w) { return size_json(w.inner_size()); }},
    {"outer_size", [](const Window& w) { return size_json(w.outer_size()); }},
    {"inner_position", [](const Window& w) { return position_json(w.inner_position()); }},
    {"outer_position", [](const Window& w) { return position_json(w.outer_position()); }},
    {"theme", [](const Window&) -> Json { return "light"; }},
};

// Commands of other platforms' windows.
const std::set<std::string_view> kUnsupported = {
    "activity_name",      "scene_identifier", "current_monitor",    "primary_monitor",
    "monitor_from_point", "cursor_position",  "available_monitors", "internal_toggle_maximize"};

// The calling window's queries and its one admitted setter, set_fullscreen.
class WindowPlugin final : public Plugin {
 public:
  std::string name() const override { return "window"; }
  bool invoke(App& app, Invocation& call) override {
    // The label defaults to the window the call came from.
    const std::string label = call.optional_string_arg("label").value_or(call.window);
    Window* w = app.window(label);
    const std::string& n = call.name;
    if (n == "get_all_windows") {
      // Answered before the not-found check: a list holding the one found window's label, or an
      // empty list.
      call.resolver.resolve(w ? Json::array({w->label()}) : Json::array());
      return true;
    }
    if (!w) {
      call.resolver.reject("window not found: " + label);
      return true;
    }
    // Only a JSON boolean is accepted, so 1 or "true" is an argument error.
    if (n == "set_fullscreen") {
      const Json& value = call.arg("value");
      if (!value.is_boolean()) {
        throw ArgumentError(call.argument_error("value", "expected a boolean"));
      }
      w->set_fullscreen(value.get<bool>());
      call.resolver.resolve(nullptr);
    } else if (auto query = kQueries.find(n); query != kQueries.end()) {
      call.resolver.resolve(query->second(*w));
    } else if (kUnsupported.contains(n)) {
      call.resolver.reject("Command " + n + " is not supported on this platform");
    } else {
      return false;
    }
    return true;
  }
};
}  // namespace

std::unique_ptr<Plugin> make_window_plugin() {
  return std::make_unique<WindowPlugin>();
}

}  // namespace shell::builtin
