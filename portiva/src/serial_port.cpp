#include "serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "tty_drivers.h"

namespace marvoki::plugins::portiva {

namespace {
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr auto kDrainPoll = milliseconds(10);
constexpr int kBitsPerByte = 10;  // start bit, 8 data bits, stop bit

// An open line; closing it gives up the exclusive claim first.
class Line {
 public:
  explicit Line(int fd) : fd_(fd) {}
  Line(const Line&) = delete;
  Line& operator=(const Line&) = delete;
  ~Line() {
    if (exclusive_) ::ioctl(fd_, TIOCNXCL);
    ::close(fd_);
  }
  int fd() const { return fd_; }

  // Refuses a line that another kirim (flock) or another program (TIOCEXCL) holds.
  bool claim() {
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) return false;
    exclusive_ = ::ioctl(fd_, TIOCEXCL) == 0;
    return true;
  }

  // Throws away what the driver still holds, so that closing does not wait for a stuck printer.
  void discard_output() { ::tcflush(fd_, TCOFLUSH); }

 private:
  int fd_;
  bool exclusive_ = false;
};

bool configure(int fd) {
  termios t{};
  if (::tcgetattr(fd, &t) != 0) return false;
  ::cfmakeraw(&t);
  t.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
  t.c_cflag |= CS8 | CREAD | CLOCAL;
  t.c_iflag &= ~(IXON | IXOFF | IXANY | INPCK);
  t.c_cc[VSTART] = 17;
  t.c_cc[VSTOP] = 19;
  if (::cfsetispeed(&t, B9600) != 0 || ::cfsetospeed(&t, B9600) != 0) return false;
  if (::tcsetattr(fd, TCSANOW, &t) != 0) return false;
  // Lines without modem control (pseudo-terminals) refuse this; that is no reason not to print.
  int lines = TIOCM_DTR | TIOCM_RTS;
  ::ioctl(fd, TIOCMBIC, &lines);
  return true;
}

// Waits until fd takes more bytes or the deadline passes; false on a device error.
bool wait_writable(int fd, Clock::time_point deadline) {
  auto left = std::chrono::ceil<milliseconds>(deadline - Clock::now());
  if (left.count() <= 0) return true;
  pollfd p{fd, POLLOUT, 0};
  int r = ::poll(&p, 1, static_cast<int>(left.count()));
  if (r < 0) return errno == EINTR;
  return !(r > 0 && (p.revents & (POLLERR | POLLNVAL)));
}

class Writer {
 public:
  Writer(int fd, std::size_t size, const WriteLimits& limits)
      : fd_(fd),
        stall_(limits.stall),
        last_progress_(Clock::now()),
        end_(last_progress_ + limits.stall + line_time(size, limits.baud)) {}

  SendOutcome write_all(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) {
      // The zero-length write still tells a broken device apart.
      return ::write(fd_, bytes.data(), 0) < 0 ? SendOutcome::WriteFailed : SendOutcome::Sent;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
      ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
      if (n > 0) {
        done += static_cast<std::size_t>(n);
        last_progress_ = Clock::now();
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return SendOutcome::WriteFailed;
      if (Clock::now() >= deadline()) return SendOutcome::TimedOut;
      if (!wait_writable(fd_, deadline())) return SendOutcome::WriteFailed;
    }
    return SendOutcome::Sent;
  }

  // Waits for the driver's output queue to empty, under the same no-progress rule.
  SendOutcome drain() {
    int before = -1;
    for (;;) {
      int queued = 0;
      if (::ioctl(fd_, TIOCOUTQ, &queued) != 0 || queued <= 0) return SendOutcome::Sent;
      if (before >= 0 && queued < before) last_progress_ = Clock::now();
      before = queued;
      auto now = Clock::now();
      if (now >= deadline()) return SendOutcome::TimedOut;
      std::this_thread::sleep_for(std::min<Clock::duration>(kDrainPoll, deadline() - now));
    }
  }

 private:
  static milliseconds line_time(std::size_t size, unsigned baud) {
    auto bits = static_cast<long long>(size) * kBitsPerByte * 1000;
    return milliseconds((bits + baud - 1) / std::max(baud, 1u));
  }
  Clock::time_point deadline() const { return std::min(last_progress_ + stall_, end_); }

  int fd_;
  milliseconds stall_;
  Clock::time_point last_progress_;
  Clock::time_point end_;
};

// Opens path only when it is a serial line and still the same device after the open.
int open_serial_line(const std::string& path, const DeviceRoots& roots) {
  struct stat before {};
  if (::stat(path.c_str(), &before) != 0 || !S_ISCHR(before.st_mode)) return -1;
  if (!is_serial_line(before.st_rdev, roots.proc, roots.pty_is_serial)) return -1;
  int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat after {};
  if (::fstat(fd, &after) != 0 || !S_ISCHR(after.st_mode) || after.st_rdev != before.st_rdev ||
      !::isatty(fd)) {
    ::close(fd);
    return -1;
  }
  return fd;
}
}  // namespace

std::string device_path(const std::string& alamat, const DeviceRoots& roots) {
  if (!alamat.empty() && alamat.front() == '/') return alamat;
  return roots.dev + "/" + alamat;
}

SendOutcome send_receipt(const std::string& path, std::span<const std::uint8_t> bytes,
                         const DeviceRoots& roots, const WriteLimits& limits) {
  int fd = open_serial_line(path, roots);
  if (fd < 0) return SendOutcome::NotOpened;
  Line line(fd);
  if (!line.claim()) return SendOutcome::NotOpened;
  if (!configure(fd)) return SendOutcome::NotConfigured;
  Writer writer(fd, bytes.size(), limits);
  SendOutcome outcome = writer.write_all(bytes);
  if (outcome == SendOutcome::Sent) outcome = writer.drain();
  if (outcome != SendOutcome::Sent) line.discard_output();
  return outcome;
}

}  // namespace marvoki::plugins::portiva
