#pragma once
#include <memory>

#include "shell/plugin.h"

namespace marvoki::plugins::updater {

// The "updater" plugin.
std::unique_ptr<shell::Plugin> init();

}  // namespace marvoki::plugins::updater
