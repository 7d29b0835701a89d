#pragma once
#include <memory>

#include "shell/plugin.h"

namespace marvoki::plugins::fs {

// The "fs" plugin.
std::unique_ptr<shell::Plugin> init();

}  // namespace marvoki::plugins::fs
