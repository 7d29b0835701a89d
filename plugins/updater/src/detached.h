#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace marvoki::plugins::updater {

// Starts program with args (program first) in a session of its own, as a grandchild that this
// process does not wait for, with standard streams on /dev/null, no inherited descriptors and no
// blocked signals. Returns once the program has been executed; throws std::runtime_error when it
// could not be.
void start_detached(const std::filesystem::path& program, const std::vector<std::string>& args);

}  // namespace marvoki::plugins::updater
