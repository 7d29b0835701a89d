#pragma once
#include "roots.h"
#include "shell/forward.h"
#include "shell/resolver.h"

namespace marvoki::plugins::portiva {

// Prints one receipt: reads `muatan`, writes its bytes to the named port and answers null,
// whatever happened at the device. Malformed arguments throw shell::ArgumentError instead.
shell::CallResult kirim(const shell::Invocation& call, const DeviceRoots& roots);

}  // namespace marvoki::plugins::portiva
