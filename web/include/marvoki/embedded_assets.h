#pragma once
#include "shell/assets.h"

namespace marvoki {

// The built front end, compressed at build time and compiled into the host.
const shell::Assets& embedded_assets();

}  // namespace marvoki
