#pragma once
#include <memory>

#include "shell/plugin.h"

namespace marvoki::plugins::opener {

// The "opener" plugin.
std::unique_ptr<shell::Plugin> init();

}  // namespace marvoki::plugins::opener
