#include "builtin/builtin_plugins.h"
#include "shell/app.h"
#include "shell/invocation.h"
#include "shell/json.h"

namespace shell::builtin {

namespace {
Json size_json(Window::Size s) { return Json{{"width", s.width}, {"height", s.height}}; }
Json position_json(Window::Size s) { return Json{{"x", s.width}, {"y", s.height}}; }

// The calling window's queries and its one admitted setter, set_fullscreen.
class WindowPlugin final : public Plugin {
 public:
  std::string name() const override { return "window"; }
  bool invoke(App& app, Invocation& call) override {
    const std::string label = call.optional_string_arg("label").value_or(call.window);
    Window* w = app.window(label);
    const std::string& n = call.name;
    if (n == "get_all_windows") {
      call.resolver.resolve(w ? Json::array({w->label()}) : Json::array());
      return true;
    }
    if (!w) {
      call.resolver.reject("window not found: " + label);
      return true;
    }
    if (n == "set_fullscreen") {
      const Json& value = call.arg("value");
      if (!value.is_boolean()) {
        throw ArgumentError(call.argument_error("value", "expected a boolean"));
      }
      w->set_fullscreen(value.get<bool>());
      call.resolver.resolve(nullptr);
    } else if (n == "is_fullscreen") {
      call.resolver.resolve(w->is_fullscreen());
    } else if (n == "is_maximized") {
      call.resolver.resolve(w->is_maximized());
    } else if (n == "is_minimized") {
      call.resolver.resolve(w->is_minimized());
    } else if (n == "is_visible") {
      call.resolver.resolve(w->is_visible());
    } else if (n == "is_focused") {
      call.resolver.resolve(w->is_focused());
    } else if (n == "is_decorated") {
      call.resolver.resolve(w->is_decorated());
    } else if (n == "is_resizable" || n == "is_maximizable" || n == "is_minimizable") {
      call.resolver.resolve(w->is_resizable());
    } else if (n == "is_closable" || n == "is_enabled") {
      call.resolver.resolve(true);
    } else if (n == "is_always_on_top") {
      call.resolver.resolve(false);
    } else if (n == "title") {
      call.resolver.resolve(w->title());
    } else if (n == "scale_factor") {
      call.resolver.resolve(w->scale_factor());
    } else if (n == "inner_size") {
      call.resolver.resolve(size_json(w->inner_size()));
    } else if (n == "outer_size") {
      call.resolver.resolve(size_json(w->outer_size()));
    } else if (n == "inner_position") {
      call.resolver.resolve(position_json(w->inner_position()));
    } else if (n == "outer_position") {
      call.resolver.resolve(position_json(w->outer_position()));
    } else if (n == "theme") {
      call.resolver.resolve("light");
    } else if (n == "activity_name" || n == "scene_identifier" || n == "current_monitor" ||
               n == "primary_monitor" || n == "monitor_from_point" || n == "cursor_position" ||
               n == "available_monitors" || n == "internal_toggle_maximize") {
      call.resolver.reject("Command " + n + " is not supported on this platform");
    } else {
      return false;
    }
    return true;
  }
};
}  // namespace

std::unique_ptr<Plugin> make_window_plugin() { return std::make_unique<WindowPlugin>(); }

}  // namespace shell::builtin
