#pragma once
#include <memory>

#include "shell/plugin.h"

namespace marvoki::plugins::store {

// The "store" plugin.
std::unique_ptr<shell::Plugin> init();

}  // namespace marvoki::plugins::store
