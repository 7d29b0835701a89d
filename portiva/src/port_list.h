#pragma once
#include <set>
#include <string>
#include <vector>

#include "roots.h"

namespace marvoki::plugins::portiva {

// The serial ports of the machine, by their device names ("ttyS0", "ttyUSB0"): the device walk
// first, then the names only the system's serial links know (see merge_ports). Empty when the tty
// class cannot be read.
std::vector<std::string> list_ports(const DeviceRoots& roots);

// The tty class devices that have a driver behind them, in natural name order. Skips ports that
// report no hardware (a UART type of 0) and parallel ports; a device whose name cannot be read is
// listed with an empty name. `ok` is false when the class itself cannot be read.
struct DeviceWalk {
  bool ok = false;
  std::vector<std::string> names;
};
DeviceWalk walk_tty_devices(const std::string& sys_root);

// Names of the devices that udev's links in <dev>/serial/by-id and by-path point at. The walk
// stops at the first entry that is not a readable link.
std::set<std::string> serial_links(const std::string& dev_root);

// Appends the linked names that the walk lacks, but only when the links name more ports than
// the walk found; otherwise the walk stands alone.
std::vector<std::string> merge_ports(std::vector<std::string> walk, std::set<std::string> linked);

// A name starting with "LPT" (three characters or more) or of the form lp<digits>.
bool is_parallel_port(const std::string& name);

// Orders names with their digit runs compared as numbers: ttyS2 before ttyS10.
bool natural_less(const std::string& a, const std::string& b);

}  // namespace marvoki::plugins::portiva
