/*
 * Lists serial ports by first walking sysfs's tty class and then consulting udev's serial links
 * under dev. The walk drops entries that have no driver, report a UART type of 0, or are parallel
 * ports. The links only add names when they count more ports than the walk found. Names pass
 * through clean_name so that they can be shown, and folders are read in natural order.
 */
#include "port_list.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>

#include "shell/json.h"

namespace marvoki::plugins::portiva {

namespace {
constexpr std::size_t kMaxName = 259;  // longer names are not names of a port

// Entry names of a folder, sorted naturally; false when it cannot be read.
bool folder_entries(const std::string& path, std::vector<std::string>& out) {
  DIR* dir = ::opendir(path.c_str());
  if (!dir) return false;
  while (dirent* e = ::readdir(dir)) {
    std::string name = e->d_name;
    if (name != "." && name != "..") out.push_back(std::move(name));
  }
  ::closedir(dir);
  // Sorting here makes both the walk and the link scan independent of the order in which readdir
  // returns entries.
  std::sort(out.begin(), out.end(), natural_less);
  return true;
}

bool exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// Makes a name safe to show: trailing NULs go, invalid UTF-8 becomes U+FFFD.
std::string clean_name(std::string name) {
  while (!name.empty() && name.back() == '\0') name.pop_back();
  // The limit is checked after the trailing NULs are stripped. An over-long name becomes empty,
  // and the walk still lists it that way.
  if (name.size() > kMaxName) return {};
  // Dumping with the replace handler and parsing back is what turns invalid UTF-8 into U+FFFD;
  // valid names come back unchanged.
  auto quoted = shell::Json(name).dump(-1, ' ', false, shell::Json::error_handler_t::replace);
  return shell::Json::parse(quoted).get<std::string>();
}

// A serial-core port reports its UART type; 0 means no hardware answers at that address.
bool reports_hardware(const std::string& tty) {
  const std::string type_file = tty + "/type";
  // A port with no type file counts as hardware, but a type file whose contents do not parse as a
  // number counts as none.
  if (!exists(type_file)) return true;
  std::ifstream in(type_file);
  long type = 0;
  if (!(in >> type)) return false;
  return type != 0;
}

// The node name from the device's uevent (DEVNAME=...); empty when it cannot be read.
std::string device_name(const std::string& tty) {
  std::ifstream in(tty + "/uevent");
  std::string line;
  while (std::getline(in, line)) {
    // The 8 characters of "DEVNAME=" are dropped, so "DEVNAME=ttyUSB0" yields "ttyUSB0". A missing
    // file or line yields an empty name.
    if (line.rfind("DEVNAME=", 0) == 0) return clean_name(line.substr(8));
  }
  return {};
}

std::string link_target_name(const std::string& link) {
  std::string target(4096, '\0');
  ssize_t n = ::readlink(link.c_str(), target.data(), target.size());
  // A result that fills the whole buffer may be truncated, so it is treated like a failed read and
  // the name is empty.
  if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) return {};
  target.resize(static_cast<std::size_t>(n));
  auto slash = target.find_last_of('/');
  // Only the last path component is kept, so a target of "../../ttyUSB0" yields "ttyUSB0".
  return clean_name(slash == std::string::npos ? target : target.substr(slash + 1));
}

bool all_digits(const std::string& s) {
  return !s.empty() &&
         std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}
}  // namespace

bool natural_less(const std::string& a, const std::string& b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    bool da = std::isdigit(static_cast<unsigned char>(a[i])) != 0;
    bool db = std::isdigit(static_cast<unsigned char>(b[j])) != 0;
    // Digit runs compare as numbers: for "ttyS2" against "ttyS10", the runs "2" and "10" differ in
    // length, so "ttyS2" sorts first.
    if (da && db) {
      std::size_t ei = i, ej = j;
      while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei]))) ++ei;
      while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej]))) ++ej;
      std::string na = a.substr(i, ei - i), nb = b.substr(j, ej - j);
      // The min clamps npos when the run is all zeros, so "000" becomes empty and equals "0".
      na.erase(0, std::min(na.find_first_not_of('0'), na.size()));
      nb.erase(0, std::min(nb.find_first_not_of('0'), nb.size()));
      if (na.size() != nb.size()) return na.size() < nb.size();
      if (na != nb) return na < nb;
      i = ei;
      j = ej;
      continue;
    }
    // Other bytes compare as unsigned, so bytes of 0x80 and above sort after ASCII.
    if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
    ++i;
    ++j;
  }
  // When one name runs out first, the shorter tail sorts first, so "tty" comes before "ttyS".
  if (a.size() - i != b.size() - j) return a.size() - i < b.size() - j;
  // Here "a007" and "a7" tie numerically, and plain comparison puts "a007" first because '0' <
  // '7'.
  return a < b;  // equal up to leading zeros: keep a strict order
}

bool is_parallel_port(const std::string& name) {
  if (name.size() >= 3 && name.rfind("LPT", 0) == 0) return true;
  // "lp" alone is not a parallel port because all_digits rejects an empty suffix; "lp0" is one and
  // "lpx" is not.
  return name.rfind("lp", 0) == 0 && all_digits(name.substr(2));
}

DeviceWalk walk_tty_devices(const std::string& sys_root) {
  DeviceWalk walk;
  const std::string tty_class = sys_root + "/class/tty";
  std::vector<std::string> entries;
  // An unreadable class gives ok false. A readable but empty class gives ok true with no names.
  if (!folder_entries(tty_class, entries)) return walk;
  walk.ok = true;
  for (const auto& entry : entries) {
    const std::string tty = tty_class + "/" + entry;
    if (!exists(tty + "/device/driver")) continue;  // virtual terminals have no device
    if (!reports_hardware(tty)) continue;
    std::string name = device_name(tty);
    // An empty name fails both parallel tests and is kept.
    if (is_parallel_port(name)) continue;
    walk.names.push_back(std::move(name));
  }
  return walk;
}

std::set<std::string> serial_links(const std::string& dev_root) {
  std::set<std::string> names;
  // by-id is read before by-path, and the set keeps a port linked from both folders only once. A
  // folder that cannot be read is skipped.
  for (const char* folder : {"/serial/by-id", "/serial/by-path"}) {
    const std::string path = dev_root + folder;
    std::vector<std::string> entries;
    if (!folder_entries(path, entries)) continue;
    for (const auto& entry : entries) {
      std::string name = link_target_name(path + "/" + entry);
      // Returning here also skips by-path when the bad entry is in by-id.
      if (name.empty()) return names;
      names.insert(std::move(name));
    }
  }
  return names;
}

std::vector<std::string> merge_ports(std::vector<std::string> walk, std::set<std::string> linked) {
  // With walk {ttyS0, ttyUSB0} and links {ttyUSB0}, the walk is returned alone. With links
  // {ttyACM0, ttyS0, ttyUSB0}, the count of 3 exceeds 2, so ttyACM0 is appended after the walk, in
  // the set's byte order.
  if (linked.size() <= walk.size()) return walk;
  for (const auto& name : walk) linked.erase(name);
  walk.insert(walk.end(), linked.begin(), linked.end());
  return walk;
}

std::vector<std::string> list_ports(const DeviceRoots& roots) {
  DeviceWalk walk = walk_tty_devices(roots.sys);
  // Without a readable tty class the links are never consulted.
  if (!walk.ok) return {};
  return merge_ports(std::move(walk.names), serial_links(roots.dev));
}

}  // namespace marvoki::plugins::portiva
