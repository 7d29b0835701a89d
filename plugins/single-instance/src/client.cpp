#include "client.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "message.h"
#include "unix_socket.h"

namespace marvoki::plugins::single_instance {

namespace {
using Clock = std::chrono::steady_clock;

// 0 once all is sent, else the error of the send that failed.
int write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EPIPE;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

void set_timeout(int fd, int option, std::chrono::milliseconds wait) {
  auto ms = std::max<long long>(wait.count(), 1);
  timeval tv{static_cast<time_t>(ms / 1000), static_cast<suseconds_t>((ms % 1000) * 1000)};
  ::setsockopt(fd, SOL_SOCKET, option, &tv, sizeof(tv));
}

// NoConnection: no connection. ClosedUnread: closed before any answer came, so the message was
// not taken. Unconfirmed: sent, but the answer did not come in time (or was not ours).
enum class Attempt { NoConnection, ClosedUnread, Unconfirmed, Answered, Refused };

// Reads the running instance's 4-byte answer.
Attempt read_answer(int fd) {
  unsigned char answer[4];
  std::size_t got = 0;
  while (got < sizeof(answer)) {
    ssize_t n = ::recv(fd, answer + got, sizeof(answer) - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return Attempt::Unconfirmed;
    if (n <= 0) return got == 0 ? Attempt::ClosedUnread : Attempt::Unconfirmed;
    got += static_cast<std::size_t>(n);
  }
  switch (get_u32(answer)) {
    case kAnswer:
      return Attempt::Answered;
    case kRefused:
      return Attempt::Refused;
    default:
      return Attempt::Unconfirmed;
  }
}

// One connection: the message out, the 4-byte answer back.
Attempt attempt(const sockaddr_un& address, const std::string& message, const SendLimits& limits) {
  UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!fd) return Attempt::NoConnection;
  // A full backlog makes connect wait; bound it like the rest.
  set_timeout(fd.get(), SO_SNDTIMEO, limits.answer_wait);
  set_timeout(fd.get(), SO_RCVTIMEO, limits.answer_wait);
  if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
    return Attempt::NoConnection;
  }
  if (int error = write_all(fd.get(), message.data(), message.size()); error != 0) {
    // Closed while sending: a running instance that refuses a message answers before it has
    // read it all. Anything else means the message was not taken.
    if (error != EPIPE && error != ECONNRESET) return Attempt::ClosedUnread;
    return read_answer(fd.get()) == Attempt::Refused ? Attempt::Refused : Attempt::ClosedUnread;
  }
  return read_answer(fd.get());
}
}  // namespace

SendResult send_to_running_instance(const std::filesystem::path& socket_path,
                                    const std::string& message, const SendLimits& limits) {
  auto address = socket_address(socket_path);
  if (!address) return SendResult::NoListener;
  const auto start = Clock::now();
  bool connected = false;
  for (;;) {
    switch (attempt(*address, message, limits)) {
      case Attempt::Answered:
        return SendResult::Delivered;
      case Attempt::Refused:
        return SendResult::Refused;
      case Attempt::Unconfirmed:
        return SendResult::NotAnswered;
      case Attempt::ClosedUnread:
        connected = true;
        break;
      case Attempt::NoConnection:
        break;
    }
    if (Clock::now() - start >= (connected ? limits.retry_for : limits.refused_for)) break;
    std::this_thread::sleep_for(limits.pause);
  }
  return connected ? SendResult::NotAnswered : SendResult::NoListener;
}

}  // namespace marvoki::plugins::single_instance
