#pragma once
#include <memory>

#include "lib/context.h"
#include "shell/forward.h"

namespace portiva {

// Routes one call: "kirim" and "daftar_perangkat" (exact bytes) are moved into a detached task on
// the worker pool and true is returned at once; any other name leaves the call untouched and
// returns false, so the shell answers it as an unknown command.
bool portiva_command_dispatcher(shell::App& app, shell::Invocation& call,
                                const std::shared_ptr<const PluginContext>& context);

}  // namespace portiva
