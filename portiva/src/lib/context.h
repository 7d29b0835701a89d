#pragma once
#include "desktop/roots.h"
#include "lib/state.h"

namespace portiva {

// What the plugin shares with its command tasks; kept alive by every task that uses it.
struct PluginContext {
  explicit PluginContext(desktop::DeviceRoots r) : roots(std::move(r)) {}
  PortivaStore state;
  desktop::DeviceRoots roots;
};

}  // namespace portiva
