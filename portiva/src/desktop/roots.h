#pragma once
#include <string>

namespace portiva::desktop {

// Where the device access looks for the kernel's view of the machine. The defaults are the real
// folders; tests point them at a fixture tree.
struct DeviceRoots {
  std::string sys = "/sys";    // sysfs: the tty class and its devices
  std::string dev = "/dev";    // device nodes and udev's serial links
  std::string proc = "/proc";  // the kernel's table of tty drivers
};

}  // namespace portiva::desktop
