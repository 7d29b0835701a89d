#pragma once
#include <map>
#include <string>

#include "guard.h"
#include "shell/forward.h"

namespace marvoki::plugins::fs {

// What a command runs with: the application and the path guard.
struct Env {
  shell::App& app;
  const Guard& guard;
};

// A command runs on a worker and answers with a JSON value; it throws to fail the call.
using Command = shell::Json (*)(const Env&, const shell::Invocation&);

// Commands on paths (exists, mkdir, stat, read_file, write_file ...).
const std::map<std::string, Command>& path_commands();
// Commands that open a handle or work on one (create, open, write, read, seek ...).
const std::map<std::string, Command>& handle_commands();

// Files larger than this are not read in one call.
constexpr std::size_t kMaxRead = 64u << 20;

}  // namespace marvoki::plugins::fs
