#include "core/core_plugins.h"

namespace shell::core {

// Placeholder until the path commands land.
std::unique_ptr<Plugin> make_path_plugin() { return make_unsupported_plugin("path"); }

}  // namespace shell::core
