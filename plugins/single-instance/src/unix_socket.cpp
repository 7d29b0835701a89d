/*
 * Builds the sockaddr_un that the server binds and the tests connect to.
 */
#include "unix_socket.h"

#include <cstring>

namespace marvoki::plugins::single_instance {

std::optional<sockaddr_un> socket_address(const std::filesystem::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string& text = path.native();
  // The size must stay below sun_path so that memcpy can also copy the terminating zero byte.
  if (text.empty() || text.size() >= sizeof(address.sun_path)) return std::nullopt;
  std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
  return address;
}

}  // namespace marvoki::plugins::single_instance
