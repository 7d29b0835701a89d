#include "client.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "message.h"
#include "unix_socket.h"

namespace marvoki::plugins::single_instance {

namespace {
// The running instance may hold the lock a moment before it listens.
constexpr int kConnectAttempts = 10;
constexpr auto kConnectPause = std::chrono::milliseconds(50);
constexpr int kAnswerTimeoutSeconds = 10;

bool write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}
}  // namespace

SendResult send_to_running_instance(const std::filesystem::path& socket_path,
                                    const std::string& message) {
  auto address = socket_address(socket_path);
  if (!address) return SendResult::NoListener;
  UniqueFd fd;
  for (int attempt = 0; attempt < kConnectAttempts; ++attempt) {
    fd = UniqueFd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd) return SendResult::NoListener;
    if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) == 0) {
      break;
    }
    fd.reset();
    std::this_thread::sleep_for(kConnectPause);
  }
  if (!fd) return SendResult::NoListener;

  timeval timeout{kAnswerTimeoutSeconds, 0};
  ::setsockopt(fd.get(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
  ::setsockopt(fd.get(), SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout));
  write_all(fd.get(), message.data(), message.size());
  // Wait until the running instance has handled the message: its answer, or its closing.
  unsigned char answer[4];
  std::size_t got = 0;
  while (got < sizeof(answer)) {
    ssize_t n = ::recv(fd.get(), answer + got, sizeof(answer) - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  return SendResult::Delivered;
}

}  // namespace marvoki::plugins::single_instance
