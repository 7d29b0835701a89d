#pragma once
#include <memory>

#include "shell/plugin.h"

namespace marvoki::plugins::os {

// The "os" plugin.
std::unique_ptr<shell::Plugin> init();

}  // namespace marvoki::plugins::os
