/*
 * Answers whether a device number is a serial line by reading the kernel's tty driver table line
 * by line: each line's major and minor fields are parsed as single numbers or inclusive ranges,
 * and the first line whose ranges both hold the device decides by its type alone, so later lines
 * are never consulted.
 */
#include "tty_drivers.h"

#include <sys/sysmacros.h>

#include <fstream>
#include <sstream>

namespace marvoki::plugins::portiva {

namespace {
// Parses "4" or "136-143" into an inclusive range; false on anything else.
bool parse_range(const std::string& text, unsigned long& low, unsigned long& high) {
  try {
    std::size_t used = 0;
    low = std::stoul(text, &used);
    if (used == text.size()) {
      high = low;
      return true;
    }
    // For "136-143", stoul stops at index 3, the dash; any other character after the first number
    // fails here, and a missing second number throws.
    if (text[used] != '-') return false;
    std::string rest = text.substr(used + 1);
    high = std::stoul(rest, &used);
    // Trailing text after the second number, or a reversed range such as "9-3", is refused.
    return used == rest.size() && low <= high;
  } catch (const std::exception&) {
    return false;
  }
}

bool admitted_type(const std::string& type, bool pty_is_serial) {
  return type == "serial" || (pty_is_serial && type == "pty:slave");
}
}  // namespace

bool is_serial_line(dev_t device, const std::string& proc_root, bool pty_is_serial) {
  std::ifstream table(proc_root + "/tty/drivers");
  if (!table) return false;
  const unsigned long major_number = major(device);
  const unsigned long minor_number = minor(device);
  std::string line;
  while (std::getline(table, line)) {
    // name, default node, major (or range), minor range, type
    std::istringstream fields(line);
    std::string name, node, majors, minors, type;
    if (!(fields >> name >> node >> majors >> minors >> type)) continue;
    unsigned long major_low, major_high, minor_low, minor_high;
    if (!parse_range(majors, major_low, major_high)) continue;
    if (!parse_range(minors, minor_low, minor_high)) continue;
    if (major_number < major_low || major_number > major_high) continue;
    if (minor_number < minor_low || minor_number > minor_high) continue;
    return admitted_type(type, pty_is_serial);
  }
  return false;
}

}  // namespace marvoki::plugins::portiva
