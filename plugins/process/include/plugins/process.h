#pragma once
#include <memory>

#include "shell/plugin.h"

namespace marvoki::plugins::process {

// The "process" plugin: restart. The application's exit hooks run first (the single-instance
// plugin lets go of its lock there), so the new process becomes the running instance; then this
// process ends with code 0. Only restart is offered: the permission table never admits exit.
std::unique_ptr<shell::Plugin> init();

}  // namespace marvoki::plugins::process
