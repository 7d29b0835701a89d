#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "shell/forward.h"

namespace marvoki::plugins::fs {

// The call's `options` object (empty when absent or null). Throws when it is not an object.
const shell::Json& options_of(const shell::Invocation& call);

// options.<key> as a boolean (fallback when absent or null).
bool bool_option(const shell::Invocation& call, const std::string& key, bool fallback);

// options.<key> as a base directory name ("APPLOCALDATA", ...), nothing when absent.
std::optional<std::filesystem::path> base_dir(const shell::App& app, const shell::Invocation& call,
                                              const std::string& key);

// A resource id argument.
std::uint32_t rid_arg(const shell::Invocation& call, const std::string& key = "rid");

// A non-negative whole number argument; fallback when absent or null.
std::uint64_t size_arg(const shell::Invocation& call, const std::string& key,
                       std::uint64_t fallback);

// The bytes of an argument: those the page sent as bytes beside its call, an array of numbers
// 0-255, or (where text is accepted) the bytes of a string. Bytes that the call already holds are
// viewed where they lie, so the value must not outlive the call.
class ByteArg {
 public:
  explicit ByteArg(std::span<const std::uint8_t> view) : view_(view) {}
  explicit ByteArg(std::vector<std::uint8_t> owned) : owned_(std::move(owned)), view_(owned_) {}
  ByteArg(const ByteArg&) = delete;
  ByteArg& operator=(const ByteArg&) = delete;
  std::span<const std::uint8_t> data() const { return view_; }

 private:
  std::vector<std::uint8_t> owned_;
  std::span<const std::uint8_t> view_;
};
ByteArg bytes_arg(const shell::Invocation& call, const std::string& key, bool text_allowed = false);

// The text when the bytes are valid UTF-8.
bool valid_utf8(std::string_view text);

// The text with every invalid UTF-8 sequence replaced by U+FFFD (for names from the disk).
std::string lossy_utf8(std::string_view text);

}  // namespace marvoki::plugins::fs
