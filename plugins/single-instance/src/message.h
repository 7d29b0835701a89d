#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marvoki::plugins::single_instance {

// The hand-over message between a second start and the running instance: a 4-byte tag, a 4-byte
// byte count (both little-endian) and that many bytes of data. The running instance answers the
// 4-byte value 1 once it has taken a message (one of another tag is taken and ignored), and 0
// when it refuses one.
inline constexpr std::uint32_t kHandOverTag = 1542;
inline constexpr std::size_t kHeaderSize = 8;
inline constexpr std::uint32_t kAnswer = 1;
inline constexpr std::uint32_t kRefused = 0;
// The largest data taken: more than any command line Linux starts a program with (arguments and
// environment together are held to 6 MiB), plus the working directory. Larger data is refused
// unread.
inline constexpr std::uint32_t kMaxDataSize = 8u << 20;
// More pieces than such a command line can hold: the message is refused.
inline constexpr std::size_t kMaxPieces = 1u << 20;

struct Header {
  std::uint32_t tag = 0;
  std::uint32_t size = 0;
};

void put_u32(std::string& out, std::uint32_t value);
std::uint32_t get_u32(const unsigned char* p);

// The whole hand-over message: the working directory (empty when it is not valid UTF-8), "|",
// the arguments joined by "|", one zero byte.
std::string encode_hand_over(std::string_view cwd, const std::vector<std::string>& args);

struct HandOver {
  std::string cwd;
  std::vector<std::string> args;
};

// Reads the data up to its first zero byte as UTF-8 (ill-formed sequences replaced) and splits it
// at every "|": the working directory, then the arguments. Nothing when it has more than
// kMaxPieces pieces.
std::optional<HandOver> decode_hand_over(std::string_view data);

}  // namespace marvoki::plugins::single_instance
