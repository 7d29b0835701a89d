#pragma once
#include <memory>
#include <string>
#include <vector>

#include "shell/app.h"
#include "shell/plugin.h"

namespace marvoki::plugins::deep_link {

// The "deep-link" plugin: keeps the current deep link and announces new ones to the page.
std::unique_ptr<shell::Plugin> init();

// The deep-link handler: args is an argument list whose first entry is the program's path.
// Does nothing unless the app has a "deep-link" plugin.
void handle(shell::App& app, const std::vector<std::string>& args);

}  // namespace marvoki::plugins::deep_link
