#pragma once
#include "lib/context.h"
#include "shell/forward.h"

namespace portiva::commands {

// Prints one receipt: reads `muatan`, writes its bytes to the named port and answers null,
// whatever happened at the device. Malformed arguments reject the call instead.
void kirim(shell::Invocation& call, const PluginContext& context);

}  // namespace portiva::commands
