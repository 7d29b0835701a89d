#pragma once
#include <memory>

#include "shell/plugin.h"

namespace portiva {

// The receipt-printer plugin "portiva".
std::unique_ptr<shell::Plugin> init();

}  // namespace portiva
