#pragma once
#include <memory>

#include "shell/plugin.h"

namespace marvoki::plugins::secrets {
class Vault;
}

namespace marvoki::plugins::store {

// The "store" plugin: key-value stores kept as JSON files in the application's data folder.
// Protected values are sealed with the program's vault (the Secret Service key); without one they
// are kept in memory for this run, and `set` answers "memori" instead of null.
std::unique_ptr<shell::Plugin> init();

// The same with another vault (tests). The vault must outlive the plugin.
std::unique_ptr<shell::Plugin> init(secrets::Vault& vault);

}  // namespace marvoki::plugins::store
