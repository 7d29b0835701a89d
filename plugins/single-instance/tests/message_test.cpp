/*
 * Checks the hand-over message format and the UTF-8 cleanup it depends on. Encoding puts a header
 * holding a tag and the text length ahead of the working directory and arguments, which are joined
 * by bars and end in a zero byte. Decoding stops at the first zero byte and splits at each bar.
 * Ill-formed UTF-8 is replaced rather than refused.
 */
#include <gtest/gtest.h>

#include "message.h"
#include "shell/utf8.h"

namespace marvoki::plugins::single_instance {
namespace {

TEST(SingleInstanceMessage, EncodesTagCountAndZeroTerminatedText) {
  std::string m = encode_hand_over("/home/kasir", {"/usr/bin/marvoki", "marvoki://x"});
  const std::string text = "/home/kasir|/usr/bin/marvoki|marvoki://x";
  // The one extra byte is the terminating zero, which the length field at raw + 4 also counts.
  ASSERT_EQ(m.size(), kHeaderSize + text.size() + 1);
  auto* raw = reinterpret_cast<const unsigned char*>(m.data());
  EXPECT_EQ(get_u32(raw), 1542u);
  EXPECT_EQ(get_u32(raw + 4), text.size() + 1);
  EXPECT_EQ(m.substr(kHeaderSize), text + std::string(1, '\0'));

  // A working directory that is not valid UTF-8 is sent as empty text.
  EXPECT_EQ(encode_hand_over("/tmp/\xff", {"p"}).substr(kHeaderSize), std::string("|p\0", 3));
}

TEST(SingleInstanceMessage, DecodesUpToTheZeroByteAndSplitsAtEveryBar) {
  // The length of 42 is passed so the embedded zero stays in the string; the "|ignored" after it
  // must be dropped, and the first piece becomes the working directory.
  auto h = decode_hand_over(std::string("/a|b|/usr/bin/marvoki|marvoki://x\0|ignored", 42));
  ASSERT_TRUE(h);
  EXPECT_EQ(h->cwd, "/a");
  EXPECT_EQ(h->args, (std::vector<std::string>{"b", "/usr/bin/marvoki", "marvoki://x"}));

  // Empty text is still a valid message: no working directory and no arguments.
  auto empty = decode_hand_over("");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->cwd, "");
  EXPECT_TRUE(empty->args.empty());

  // Two bars make three pieces: an empty working directory and two empty arguments.
  auto bars = decode_hand_over("||");
  ASSERT_TRUE(bars);
  EXPECT_EQ(bars->args, (std::vector<std::string>{"", ""}));

  // n bars make n + 1 pieces, so kMaxPieces - 1 bars is exactly at the limit and kMaxPieces bars
  // is one over it.
  EXPECT_TRUE(decode_hand_over(std::string(kMaxPieces - 1, '|')));
  EXPECT_FALSE(decode_hand_over(std::string(kMaxPieces, '|')));
}

TEST(SingleInstanceMessage, ReplacesIllFormedUtf8) {
  const std::string r = "\xEF\xBF\xBD";
  EXPECT_EQ(shell::utf8_lossy("ok \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"),
            "ok \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80");
  EXPECT_EQ(shell::utf8_lossy("a\xFF"
                              "b"),
            "a" + r + "b");
  EXPECT_EQ(shell::utf8_lossy("\xE2\x82"), r);              // truncated sequence: one replacement
  EXPECT_EQ(shell::utf8_lossy("\xC0\xAF"), r + r);          // overlong form
  EXPECT_EQ(shell::utf8_lossy("\xED\xA0\x80"), r + r + r);  // surrogate
  EXPECT_EQ(shell::utf8_lossy("\xF4\x90\x80\x80"), r + r + r + r);  // beyond U+10FFFF
  EXPECT_TRUE(shell::is_utf8("marvoki://h/\xC3\xA9"));
  EXPECT_FALSE(shell::is_utf8("\xE2\x82"));

  // A bad working directory does not fail the decode; only that piece is replaced.
  auto h = decode_hand_over("\xFF|p|marvoki://h");
  ASSERT_TRUE(h);
  EXPECT_EQ(h->cwd, r);
  EXPECT_EQ(h->args, (std::vector<std::string>{"p", "marvoki://h"}));
}

}  // namespace
}  // namespace marvoki::plugins::single_instance
