#pragma once
#include <chrono>
#include <filesystem>
#include <string>

namespace marvoki::plugins::single_instance {

enum class SendResult {
  Delivered,    // the running instance answered that it took the message
  Refused,      // the running instance answered that it will not take the message
  NoListener,   // nothing took a connection on the socket for the whole time
  NotAnswered,  // connected, but no answer came: the message may be lost
};

struct SendLimits {
  // How long a second start keeps trying to connect when nothing has taken a connection yet (the
  // running instance may hold its lock a moment before it listens).
  std::chrono::milliseconds refused_for{500};
  // How long it keeps trying once connections were taken but closed before an answer (a running
  // instance busy with other second starts, or one that is ending).
  std::chrono::milliseconds retry_for{5000};
  // How long it waits for the answer to a message it sent.
  std::chrono::milliseconds answer_wait{10000};
  std::chrono::milliseconds pause{50};
};

// Connects to the running instance's socket, sends the message and waits for its answer. A
// connection that is refused or closed before the answer is tried again; one whose answer does
// not come in time is not (the running instance may still read it, and must not get it twice).
SendResult send_to_running_instance(const std::filesystem::path& socket_path,
                                    const std::string& message, const SendLimits& limits = {});

}  // namespace marvoki::plugins::single_instance
