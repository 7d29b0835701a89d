#pragma once
#include <functional>
#include <string>

#include "shell/assets.h"
#include "shell/forward.h"

namespace marvoki {

// The host's start-up: registers the plugins, installs the dispatcher, builds the context on its
// own thread, builds the application and runs the event loop. Never returns.
[[noreturn]] void run();

// The application context from the compiled-in configuration and the embedded files.
shell::Context build_app_context(const shell::Assets& assets);

// Registers the eleven plugins in their fixed order.
void register_plugins(shell::Builder& builder);

// Writes the message to standard error and aborts the process, without unwinding.
[[noreturn]] void fatal(const std::string& message);

// Runs make on a new thread with an 8 MiB stack, named for its task, and waits for it. Fatal when
// the thread cannot be started; a failure inside make is fatal from within the thread.
shell::Context run_context_thread(const std::function<shell::Context()>& make);

}  // namespace marvoki
