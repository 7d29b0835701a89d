#pragma once
#include <memory>

#include "shell/plugin.h"

namespace marvoki::plugins::dialog {

// The "dialog" plugin.
std::unique_ptr<shell::Plugin> init();

}  // namespace marvoki::plugins::dialog
