#include "core/core_plugins.h"

namespace shell::core {

// Placeholder until the resource commands land.
std::unique_ptr<Plugin> make_resources_plugin() { return make_unsupported_plugin("resources"); }

}  // namespace shell::core
