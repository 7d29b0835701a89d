/*
 * Builds a test printer from a socat child that joins two pseudo-terminals reached through links
 * in a temporary folder; the test writes to one link and reads the other through a nonblocking
 * descriptor with poll, and the destructor stops socat.
 */
#include "pty_pair.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <thread>

namespace marvoki::plugins::portiva::testing {

PtyPair::PtyPair() : printer_(dir_ / "printer"), far_(dir_ / "far") {
  // raw with echo off lets every byte, control bytes included, pass unchanged and sends nothing
  // back.
  std::string a = "pty,raw,echo=0,link=" + printer_;
  std::string b = "pty,raw,echo=0,link=" + far_;
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) ::dup2(null, STDERR_FILENO);
    ::execlp("socat", "socat", a.c_str(), b.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // The far end can be opened only after socat has made both links; they are checked every 10 ms
  // for up to 5 s.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!std::filesystem::exists(printer_) || !std::filesystem::exists(far_)) {
    if (std::chrono::steady_clock::now() > deadline)
      throw std::runtime_error("socat did not start");
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Nonblocking, so read_some returns 0 instead of waiting when nothing is there.
  far_fd_ = ::open(far_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (far_fd_ < 0) throw std::runtime_error("cannot open the far end");
}

PtyPair::~PtyPair() {
  if (far_fd_ >= 0) ::close(far_fd_);
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
}

bool PtyPair::wait_for_bytes(std::chrono::milliseconds timeout) {
  pollfd p{far_fd_, POLLIN, 0};
  return ::poll(&p, 1, static_cast<int>(timeout.count())) > 0 && (p.revents & POLLIN);
}

std::size_t PtyPair::read_some(std::vector<std::uint8_t>& into, std::size_t max) {
  std::uint8_t buffer[65536];
  ssize_t n = ::read(far_fd_, buffer, std::min(max, sizeof buffer));
  if (n <= 0) return 0;
  into.insert(into.end(), buffer, buffer + n);
  return static_cast<std::size_t>(n);
}

std::vector<std::uint8_t> PtyPair::read_until_quiet(std::chrono::milliseconds quiet) {
  std::vector<std::uint8_t> out;
  while (wait_for_bytes(quiet)) read_some(out, SIZE_MAX);
  return out;
}

}  // namespace marvoki::plugins::portiva::testing
