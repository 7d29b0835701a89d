#pragma once
#include <filesystem>
#include <memory>

#include "shell/app.h"
#include "shell/plugin.h"

namespace marvoki::plugins::fs {

// The "fs" plugin: file commands on paths inside the global scope of the permission table.
std::unique_ptr<shell::Plugin> init();

// Makes one file readable and writable for the rest of the run, whatever the scope says: the
// path the user picked in the save dialog. Does nothing when the "fs" plugin is not registered.
void grant_path(shell::App& app, const std::filesystem::path& path);

}  // namespace marvoki::plugins::fs
