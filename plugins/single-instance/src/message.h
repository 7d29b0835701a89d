#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marvoki::plugins::single_instance {

// The hand-over message between a second start and the running instance: a 4-byte tag, a 4-byte
// byte count (both little-endian) and that many bytes of data. The running instance answers
// every message with the 4-byte value 1.
inline constexpr std::uint32_t kHandOverTag = 1542;
inline constexpr std::size_t kHeaderSize = 8;
inline constexpr std::uint32_t kAnswer = 1;
// Larger messages are answered and dropped unread.
inline constexpr std::uint32_t kMaxDataSize = 1u << 20;
// More pieces than a command line can hold: the message is dropped.
inline constexpr std::size_t kMaxPieces = 32768;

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
