#pragma once
#include <memory>

#include "shell/plugin.h"

namespace marvoki::plugins::portiva {

// The receipt-printer plugin "portiva".
std::unique_ptr<shell::Plugin> init();

}  // namespace marvoki::plugins::portiva
