#pragma once
#include <memory>

#include "shell/plugin.h"

namespace shell::builtin {

// The shell's own command groups, reached as "plugin:<name>|<command>" like any plugin.
std::unique_ptr<Plugin> make_app_plugin();
std::unique_ptr<Plugin> make_event_plugin();
std::unique_ptr<Plugin> make_window_plugin();
std::unique_ptr<Plugin> make_path_plugin();
std::unique_ptr<Plugin> make_resources_plugin();
// menu, tray, image and webview: admitted by the table, not offered on this platform.
std::unique_ptr<Plugin> make_unsupported_plugin(const char* name);

}  // namespace shell::builtin
