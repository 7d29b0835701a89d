#pragma once
#include <memory>
#include <string>

#include "shell/plugin.h"

namespace marvoki::plugins::updater {

struct Options {
  std::string trusted_roots;  // PEM text of the roots that the update server's chain must end in
  std::string target = "linux-x86_64";
};

// The plugin with explicit options; init() passes the build's own.
std::unique_ptr<shell::Plugin> make_plugin(Options options);

}  // namespace marvoki::plugins::updater
