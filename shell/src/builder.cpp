/*
 * Collects plugins and a command dispatcher through chained setters. build then reads the process
 * arguments and the directories for the app's identifier, and hands everything to the platform
 * application. build moves plugins_ and dispatcher_ out, so a builder is meant for a single build.
 */
#include "shell/builder.h"

#include <fstream>

#include "platform.h"

namespace shell {

Builder::Builder() = default;
Builder::~Builder() = default;

Builder& Builder::plugin(std::unique_ptr<Plugin> plugin) {
  plugins_.push_back(std::move(plugin));
  return *this;
}

Builder& Builder::invoke_handler(Dispatcher dispatcher) {
  dispatcher_ = std::move(dispatcher);
  return *this;
}

// /proc/self/cmdline holds each argument followed by a NUL, so splitting on '\0' yields argv with
// the program name first.
std::vector<std::string> process_arguments() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::vector<std::string> args;
  std::string arg;
  while (std::getline(in, arg, '\0')) args.push_back(arg);
  return args;
}

std::unique_ptr<Application> Builder::build(Context context) {
  std::vector<std::string> args = process_arguments();
  Paths paths = Paths::from_environment(context.identity.identifier);
  return make_platform_application(std::move(context), std::move(paths), std::move(plugins_),
                                   std::move(dispatcher_), std::move(args));
}

}  // namespace shell
