#pragma once
#include <memory>

#include "shell/plugin.h"

namespace marvoki::plugins::process {

// The "process" plugin.
std::unique_ptr<shell::Plugin> init();

}  // namespace marvoki::plugins::process
