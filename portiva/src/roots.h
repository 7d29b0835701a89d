#pragma once
#include <string>

namespace marvoki::plugins::portiva {

// Where the device access looks for the kernel's view of the machine, and what it takes for a
// serial line there. The defaults are the real folders; tests point them at a fixture tree.
struct DeviceRoots {
  std::string sys = "/sys";    // sysfs: the tty class and its devices
  std::string dev = "/dev";    // device nodes and udev's serial links
  std::string proc = "/proc";  // the kernel's table of tty drivers
  // Whether a pseudo-terminal slave counts as a serial line. Only the end-to-end build says yes
  // (its printers are socat ptys); elsewhere /dev/pts/N is a user's terminal, never a printer.
  bool pty_is_serial = false;
};

}  // namespace marvoki::plugins::portiva
