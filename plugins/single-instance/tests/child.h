#pragma once
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace marvoki::plugins::single_instance::testing {

// A child process with pipes on its standard input and output.
class Child {
 public:
  Child(const std::vector<std::string>& argv, const std::filesystem::path& cwd,
        const std::vector<std::string>& extra_env);
  ~Child();  // kills the child if it still runs
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  void write_line(const std::string& line);
  // The next line of output, or nothing within the time-out (or at its end).
  std::optional<std::string> read_line(std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // Waits for the end; the exit code, or nothing when it did not end in time or was killed.
  std::optional<int> wait(std::chrono::milliseconds timeout = std::chrono::seconds(5));
  void kill_hard();
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  std::string buffer_;
  bool reaped_ = false;
};

}  // namespace marvoki::plugins::single_instance::testing
