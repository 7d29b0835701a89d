/*
 * Starts a program from an open file descriptor as a detached grandchild and reports whether its
 * exec succeeded. start_detached forks a child that starts a new session and forks again, then
 * exits at once so the caller can reap it. The grandchild rearranges its descriptors and calls
 * fexecve. A close-on-exec pipe carries errno back: a successful exec closes the write end, so the
 * read gets end of file; a failure writes errno before exit code 127.
 */
#include "detached.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace marvoki::plugins::updater {

namespace {
[[noreturn]] void report_and_end(int report) {
  int e = errno;
  // The write's result is ignored, since the process ends either way; the parent reads errno from
  // the pipe.
  ssize_t ignored = write(report, &e, sizeof(e));
  (void)ignored;
  _exit(127);
}

// Between fork and exec only async-signal-safe calls.
[[noreturn]] void exec_grandchild(int program, char* const* argv, int report) {
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  // The report pipe moves above the program's descriptor, which takes its fixed number without
  // close-on-exec: a script's interpreter opens it again by name.
  int moved = fcntl(report, F_DUPFD_CLOEXEC, kProgramFd + 1);
  if (moved < 0) report_and_end(report);
  report = moved;
  // When the program is already on kProgramFd, dup2 onto itself would leave close-on-exec set, so
  // only the flag is cleared.
  if (program == kProgramFd ? fcntl(program, F_SETFD, 0) != 0 : dup2(program, kProgramFd) < 0) {
    report_and_end(report);
  }
  int null = open("/dev/null", O_RDWR);
  if (null >= 0) {
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
  }
  // Close everything else (the report pipe closes on exec).
  syscall(SYS_close_range, 3U, static_cast<unsigned>(kProgramFd - 1), 0);
  // Closes the gap between the program's descriptor and the moved report pipe, if there is one.
  if (report > kProgramFd + 1) {
    syscall(SYS_close_range, static_cast<unsigned>(kProgramFd + 1),
            static_cast<unsigned>(report - 1), 0);
  }
  syscall(SYS_close_range, static_cast<unsigned>(report + 1), ~0U, 0);
  fexecve(kProgramFd, argv, environ);
  report_and_end(report);
}
}  // namespace

void start_detached(int program_fd, const std::vector<std::string>& args) {
  // Copied so argv can hold non-const pointers, and built before fork so the children need not
  // allocate.
  std::vector<std::string> owned = args;
  std::vector<char*> argv;
  for (auto& a : owned) argv.push_back(a.data());
  argv.push_back(nullptr);

  int pipe_fds[2];
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) throw std::runtime_error("cannot start the installer");
  pid_t child = fork();
  if (child < 0) {
    close(pipe_fds[0]);
    close(pipe_fds[1]);
    throw std::runtime_error("cannot start the installer");
  }
  if (child == 0) {
    close(pipe_fds[0]);
    setsid();
    pid_t grandchild = fork();
    if (grandchild == 0) exec_grandchild(program_fd, argv.data(), pipe_fds[1]);
    _exit(grandchild < 0 ? 1 : 0);
  }
  close(pipe_fds[1]);
  int status = 0;
  // The child exits right after the second fork, so this wait is short.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int exec_errno = 0;
  ssize_t n;
  do {
    // A read of 0 bytes means exec succeeded and the pipe closed without any errno written.
    n = read(pipe_fds[0], &exec_errno, sizeof(exec_errno));
  } while (n < 0 && errno == EINTR);
  close(pipe_fds[0]);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error("cannot start the installer");
  }
  if (n > 0) {
    throw std::runtime_error(std::string("cannot start the installer: ") +
                             std::strerror(exec_errno));
  }
}

}  // namespace marvoki::plugins::updater
