#pragma once
#include <map>
#include <string>
#include <variant>

#include "guard.h"
#include "shell/forward.h"

namespace marvoki::plugins::fs {

// What a command runs with: the application and the path guard.
struct Env {
  shell::App& app;
  const Guard& guard;
};

// Bytes a command answers with (a file's content). They travel beside the call's JSON text, as
// bytes, and the page receives them as a Uint8Array: never as numbers in the text, which would cost
// the host many times their size.
struct Bytes {
  explicit Bytes(std::string data) : data(std::move(data)) {}
  std::string data;
};

// What a command answers with: a JSON value, or bytes.
using Answer = std::variant<shell::Json, Bytes>;

// A command runs on a worker and answers; it throws to fail the call.
using Command = Answer (*)(const Env&, const shell::Invocation&);

// Commands on paths (exists, mkdir, stat, read_file, write_file ...).
const std::map<std::string, Command>& path_commands();
// Commands that open a handle or work on one (create, open, write, read, seek ...).
const std::map<std::string, Command>& handle_commands();

// Files larger than this are not read in one call.
constexpr std::size_t kMaxRead = 64u << 20;

}  // namespace marvoki::plugins::fs
