/*
 * Frames the hand-over between two starts. encode_hand_over joins the working directory and the
 * arguments with bars and ends them with a zero byte, behind a little-endian tag and size header.
 * decode_hand_over turns the data part back into a HandOver.
 */
#include "message.h"

#include <algorithm>

#include "shell/utf8.h"

namespace marvoki::plugins::single_instance {

// Writes the least significant byte first, so 0x01020304 becomes 04 03 02 01.
void put_u32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::uint32_t get_u32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::string encode_hand_over(std::string_view cwd, const std::vector<std::string>& args) {
  std::string text = shell::is_utf8(cwd) ? std::string(cwd) : std::string();
  for (const auto& a : args) {
    text.push_back('|');
    text.append(shell::utf8_lossy(a));
  }
  text.push_back('\0');
  std::string message;
  put_u32(message, kHandOverTag);
  put_u32(message, static_cast<std::uint32_t>(text.size()));
  message.append(text);
  return message;
}

std::optional<HandOver> decode_hand_over(std::string_view data) {
  // With no zero byte, find gives npos and the whole data is kept.
  data = data.substr(0, data.find('\0'));
  // n bars make n+1 pieces, so this refuses anything over kMaxPieces pieces.
  if (static_cast<std::size_t>(std::count(data.begin(), data.end(), '|')) >= kMaxPieces) {
    return std::nullopt;
  }
  std::string text = shell::utf8_lossy(data);
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (;;) {
    std::size_t bar = text.find('|', start);
    // The last piece, with bar at npos, takes the rest. For example, "|p|x" gives "", "p" and "x",
    // so cwd is empty and args are p and x.
    pieces.push_back(text.substr(start, bar == std::string::npos ? bar : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  HandOver h;
  h.cwd = std::move(pieces.front());
  h.args.assign(std::make_move_iterator(pieces.begin() + 1), std::make_move_iterator(pieces.end()));
  return h;
}

}  // namespace marvoki::plugins::single_instance
