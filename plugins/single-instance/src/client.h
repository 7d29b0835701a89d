#pragma once
#include <filesystem>
#include <string>

namespace marvoki::plugins::single_instance {

enum class SendResult {
  Delivered,   // the running instance answered (or closed after reading)
  NoListener,  // nothing listens on the socket
};

// Connects to the running instance's socket, sends the message and waits for its answer.
SendResult send_to_running_instance(const std::filesystem::path& socket_path,
                                    const std::string& message);

}  // namespace marvoki::plugins::single_instance
