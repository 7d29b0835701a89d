#pragma once
#include <memory>

#include "shell/plugin.h"

namespace marvoki::plugins::notification {

// The "notification" plugin.
std::unique_ptr<shell::Plugin> init();

}  // namespace marvoki::plugins::notification
