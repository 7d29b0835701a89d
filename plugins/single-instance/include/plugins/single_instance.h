#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/app.h"
#include "shell/plugin.h"

namespace marvoki::plugins::single_instance {

// Called in the running instance with the argument list (program path first) and the working
// directory that a second start handed over.
using Callback = std::function<void(shell::App&, std::vector<std::string> args, std::string cwd)>;

// The "single-instance" plugin. Its set-up makes this process the running instance, or hands
// the arguments to the running one and ends the process with code 0.
std::unique_ptr<shell::Plugin> init(Callback callback);

}  // namespace marvoki::plugins::single_instance
