#pragma once
#include <memory>

#include "shell/builder.h"
#include "shell/core.h"

namespace shell {

// Made by the platform backend (src/gtk): the running application around an AppCore.
std::unique_ptr<Application> make_platform_application(Context context, Paths paths,
                                                       std::vector<std::unique_ptr<Plugin>> plugins,
                                                       Dispatcher dispatcher,
                                                       std::vector<std::string> args);

}  // namespace shell
