#pragma once
#include <memory>

#include "roots.h"
#include "shell/plugin.h"

namespace marvoki::plugins::portiva {

// The plugin with the device access looking under the given roots (tests use fixture trees).
std::unique_ptr<shell::Plugin> make_plugin(DeviceRoots roots);

}  // namespace marvoki::plugins::portiva
