#pragma once
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "shell/testing/temp_folder.h"

namespace marvoki::plugins::portiva::testing {

// A pair of pseudo-terminals joined by socat: what is written to printer() arrives at the far
// end, which the test reads like the printer would. socat is ended by its pid.
class PtyPair {
 public:
  PtyPair();
  ~PtyPair();
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;

  const std::string& printer() const { return printer_; }  // the port kirim writes to

  // True once the far end has bytes waiting (without reading them), within timeout.
  bool wait_for_bytes(std::chrono::milliseconds timeout);
  // Reads what arrives until nothing came for quiet.
  std::vector<std::uint8_t> read_until_quiet(std::chrono::milliseconds quiet);
  // Reads up to max bytes that are waiting now.
  std::size_t read_some(std::vector<std::uint8_t>& into, std::size_t max);

 private:
  shell::testing::TempFolder dir_{"portiva"};
  std::string printer_;
  std::string far_;
  pid_t pid_ = -1;
  int far_fd_ = -1;
};

}  // namespace marvoki::plugins::portiva::testing
