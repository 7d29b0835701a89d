#include <cstdlib>

#include "plugin.h"
#include "plugins/portiva.h"

namespace marvoki::plugins::portiva {

std::unique_ptr<shell::Plugin> init() {
  DeviceRoots roots;
#if MARVOKI_TEST_SEAMS
  // The end-to-end program only: the suite presents a fixture machine whose port is a pty.
  roots.pty_is_serial = true;
  if (const char* sys = std::getenv("MARVOKI_E2E_SYSFS_ROOT"); sys && *sys) roots.sys = sys;
  if (const char* dev = std::getenv("MARVOKI_E2E_DEV_ROOT"); dev && *dev) roots.dev = dev;
#endif
  return make_plugin(std::move(roots));
}

}  // namespace marvoki::plugins::portiva
