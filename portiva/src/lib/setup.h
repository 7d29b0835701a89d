#pragma once
#include "lib/state.h"
#include "shell/forward.h"

namespace portiva {

// Makes the plugin's state for app and stores it unless one is stored already. Never fails.
void portiva_setup(shell::App& app, PortivaStore& store);

}  // namespace portiva
