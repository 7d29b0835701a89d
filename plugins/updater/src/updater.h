#pragma once
#include <chrono>
#include <memory>
#include <string>

#include "shell/plugin.h"

namespace marvoki::plugins::updater {

// How long an update server may take, and how slow it may be.
struct Limits {
  std::chrono::milliseconds manifest_time{30'000};       // the whole manifest
  std::chrono::milliseconds download_time{30 * 60'000};  // the whole installer
  // A transfer that moves fewer than min_rate bytes per second for slow_for fails.
  long min_rate = 1024;
  std::chrono::seconds slow_for{30};
};

struct Options {
  std::string trusted_roots;  // PEM text of the roots that the update server's chain must end in
  std::string target = "linux-x86_64";
  Limits limits;
};

// The plugin with explicit options; init() passes the build's own.
std::unique_ptr<shell::Plugin> make_plugin(Options options);

}  // namespace marvoki::plugins::updater
