#pragma once
#include "shell/forward.h"

namespace marvoki::api {

// The host's invoke handler: handles exactly the command "api" (sent on a transfer loop of its
// own, answered through its resolver) and leaves every other name unhandled. Its exit hook ends
// the calls still under way.
shell::Dispatcher command_dispatcher();

}  // namespace marvoki::api
