#pragma once
#include <memory>

#include "desktop/roots.h"
#include "shell/plugin.h"

namespace portiva {

// The plugin with the device access looking under the given roots (tests use fixture trees).
std::unique_ptr<shell::Plugin> make_plugin(desktop::DeviceRoots roots);

}  // namespace portiva
