/*
 * Reads one command's named arguments for its handler. JSON values live in args and raw byte
 * arguments in bytes, and each accessor throws ArgumentError with a message naming the key and the
 * command when an argument is missing or of the wrong kind. The string readers build on arg and
 * optional_arg, so they share those checks.
 */
#include "shell/invocation.h"

namespace shell {

std::string Invocation::argument_error(const std::string& key, const std::string& reason) const {
  return "invalid args `" + key + "` for command `" + name + "`: " + reason;
}

const Json& Invocation::arg(const std::string& key) const {
  auto it = args.find(key);
  // A key that came as bytes but is asked for as JSON is reported as a type mismatch, not as
  // missing.
  if (it == args.end() && bytes.contains(key)) {
    throw ArgumentError(argument_error(key, "invalid type: bytes, expected a JSON value"));
  }
  if (it == args.end()) {
    throw ArgumentError(argument_error(key, "command " + name + " missing required key " + key));
  }
  return *it;
}

const Json* Invocation::optional_arg(const std::string& key) const {
  if (bytes.contains(key)) {
    throw ArgumentError(argument_error(key, "invalid type: bytes, expected a JSON value"));
  }
  auto it = args.find(key);
  // An explicit null counts as absent, like a missing key; a byte argument under the key has
  // already thrown above.
  if (it == args.end() || it->is_null()) return nullptr;
  return &*it;
}

const std::string* Invocation::byte_arg(const std::string& key) const {
  auto it = bytes.find(key);
  return it == bytes.end() ? nullptr : &it->second;
}

std::string Invocation::string_arg(const std::string& key) const {
  const Json& v = arg(key);
  if (!v.is_string()) {
    throw ArgumentError(argument_error(key, "invalid type: " + std::string(v.type_name()) +
                                                ", expected a string"));
  }
  return v.get<std::string>();
}

std::optional<std::string> Invocation::optional_string_arg(const std::string& key) const {
  const Json* v = optional_arg(key);
  if (!v) return std::nullopt;
  if (!v->is_string()) {
    throw ArgumentError(argument_error(key, "invalid type: " + std::string(v->type_name()) +
                                                ", expected a string"));
  }
  return v->get<std::string>();
}

}  // namespace shell
