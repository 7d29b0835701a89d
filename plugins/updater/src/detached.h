#pragma once
#include <string>
#include <vector>

namespace marvoki::plugins::updater {

// The descriptor on which a started program finds the file it was started from: a script's
// interpreter reads it as /dev/fd/9 (its $0). One digit, so that a POSIX shell can close it.
inline constexpr int kProgramFd = 9;

// Starts the program in the file open on program_fd, with args (args[0] first), in a session of
// its own, as a grandchild that this process does not wait for, with standard streams on
// /dev/null, no blocked signals and no inherited descriptors but the program's own (as
// kProgramFd). Returns once the program has been executed; throws std::runtime_error when it
// could not be.
void start_detached(int program_fd, const std::vector<std::string>& args);

}  // namespace marvoki::plugins::updater
