#pragma once
#include "shell/forward.h"

namespace marvoki::api {

// The host's invoke handler: handles exactly the command "api" (moved into a task on the worker
// pool, answered through its resolver) and leaves every other name unhandled.
bool command_dispatcher(shell::App& app, shell::Invocation& call);

}  // namespace marvoki::api
