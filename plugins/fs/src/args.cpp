/*
 * Argument readers for the fs plugin's commands, each throwing an ArgumentError built by the
 * call's argument_error when a value has the wrong type or range, plus UTF-8 checks. Options live
 * in one optional object, and a base directory name is resolved through the app's paths. Byte
 * payloads may arrive as raw bytes, as text when the command allows it, or as a JSON list of byte
 * values.
 */
#include "args.h"
#include "shell/app.h"
#include "shell/invocation.h"
#include "shell/json.h"

#include <limits>

namespace marvoki::plugins::fs {

using shell::ArgumentError;
using shell::Json;

const Json& options_of(const shell::Invocation& call) {
  // A static empty object lets the other readers look up keys even when no options were sent.
  static const Json empty = Json::object();
  const Json* options = call.optional_arg("options");
  if (!options) return empty;
  if (!options->is_object())
    throw ArgumentError(call.argument_error("options", "expected an object"));
  return *options;
}

bool bool_option(const shell::Invocation& call, const std::string& key, bool fallback) {
  const Json& options = options_of(call);
  auto it = options.find(key);
  if (it == options.end() || it->is_null()) return fallback;
  if (!it->is_boolean()) {
    throw ArgumentError(call.argument_error("options", "`" + key + "` must be a boolean"));
  }
  return it->get<bool>();
}

std::optional<std::filesystem::path> base_dir(const shell::App& app, const shell::Invocation& call,
                                              const std::string& key) {
  const Json& options = options_of(call);
  auto it = options.find(key);
  if (it == options.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) {
    throw ArgumentError(call.argument_error("options", "`" + key + "` must be a directory name"));
  }
  auto folder = app.paths().variable(it->get<std::string>());
  // A name the paths do not know, or one that maps to an empty path, is refused.
  if (!folder || folder->empty()) {
    throw ArgumentError(
        call.argument_error("options", "unknown base directory `" + it->get<std::string>() + "`"));
  }
  return folder;
}

std::uint32_t rid_arg(const shell::Invocation& call, const std::string& key) {
  const Json& v = call.arg(key);
  // The signed read rejects negatives before the unsigned value is taken; anything above the
  // 32-bit maximum is refused.
  if (!v.is_number_integer() || v.get<std::int64_t>() < 0 ||
      v.get<std::int64_t>() > std::numeric_limits<std::uint32_t>::max()) {
    throw ArgumentError(call.argument_error(key, "expected a resource id"));
  }
  return v.get<std::uint32_t>();
}

std::uint64_t size_arg(const shell::Invocation& call, const std::string& key,
                       std::uint64_t fallback) {
  const Json* v = call.optional_arg(key);
  if (!v) return fallback;
  if (!v->is_number_integer() || v->get<std::int64_t>() < 0) {
    throw ArgumentError(call.argument_error(key, "expected a non-negative whole number"));
  }
  return v->get<std::uint64_t>();
}

namespace {
std::span<const std::uint8_t> view_of(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}
}  // namespace

ByteArg bytes_arg(const shell::Invocation& call, const std::string& key, bool text_allowed) {
  // Raw bytes sent with the call take precedence over the JSON argument.
  if (const std::string* bytes = call.byte_arg(key)) return ByteArg(view_of(*bytes));
  const Json& v = call.arg(key);
  if (text_allowed && v.is_string()) return ByteArg(view_of(v.get_ref<const std::string&>()));
  if (!v.is_array()) throw ArgumentError(call.argument_error(key, "expected an array of bytes"));
  std::vector<std::uint8_t> out;
  out.reserve(v.size());
  for (std::size_t i = 0; i < v.size(); ++i) {
    const Json& b = v[i];
    if (!b.is_number_integer() || b.get<std::int64_t>() < 0 || b.get<std::int64_t>() > 255) {
      throw ArgumentError(
          call.argument_error(key, "element " + std::to_string(i) + " is not a byte (0-255)"));
    }
    // The range check above keeps the narrowing cast exact.
    out.push_back(static_cast<std::uint8_t>(b.get<int>()));
  }
  return ByteArg(std::move(out));
}

namespace {
// The length of the valid UTF-8 sequence at i, or 0.
std::size_t sequence_at(std::string_view s, std::size_t i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  if (c < 0x80) return 1;
  // Lead bytes 0x80 to 0xC1 get length 0: continuation bytes cannot start a sequence, and 0xC0 or
  // 0xC1 would be overlong.
  std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
  if (n == 0 || c > 0xF4 || i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  }
  // The second byte's limits catch what the lead byte alone cannot. For example, ED A0 80 would
  // encode a surrogate and gives 0, while E2 82 AC passes every check and gives 3.
  unsigned char d = byte(i + 1);
  if (c == 0xE0 && d < 0xA0) return 0;  // overlong
  if (c == 0xED && d > 0x9F) return 0;  // surrogate
  if (c == 0xF0 && d < 0x90) return 0;  // overlong
  if (c == 0xF4 && d > 0x8F) return 0;  // above U+10FFFF
  return n;
}
}  // namespace

bool valid_utf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = sequence_at(text, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string lossy_utf8(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = sequence_at(text, i);
    if (n == 0) {
      // Each byte that starts no valid sequence becomes one U+FFFD, written as its UTF-8 bytes,
      // and the scan moves on by one; "a", FF, "b" becomes "a", U+FFFD, "b".
      out += "\xEF\xBF\xBD";
      ++i;
    } else {
      out.append(text.substr(i, n));
      i += n;
    }
  }
  return out;
}

}  // namespace marvoki::plugins::fs
