#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include "shell/byte_feed.h"

namespace shell {
namespace {

// What each reader was told, in order: the end it waited for and whether the bytes came.
struct Told {
  std::vector<std::pair<std::size_t, bool>> calls;
  std::function<void(bool)> at(std::size_t end) {
    return [this, end](bool arrived) { calls.emplace_back(end, arrived); };
  }
};

TEST(ByteFeed, ReadersAreToldOnceTheirBytesHaveComeOrNeverWill) {
  ByteFeed feed(6);
  Told told;
  feed.when_arrived(0, told.at(0));  // nothing to wait for
  feed.when_arrived(3, told.at(3));
  feed.when_arrived(6, told.at(6));
  feed.when_arrived(7, told.at(7));  // past the end: never
  EXPECT_EQ(told.calls, (std::vector<std::pair<std::size_t, bool>>{{0, true}, {7, false}}));
  EXPECT_TRUE(feed.append("ab"));
  EXPECT_EQ(told.calls.size(), 2u);
  EXPECT_TRUE(feed.append("c"));
  EXPECT_EQ(told.calls.back(), (std::pair<std::size_t, bool>{3, true}));
  EXPECT_EQ(feed.bytes(0, 3), "abc");
  EXPECT_FALSE(feed.append("defg")) << "past the size";
  EXPECT_FALSE(feed.complete());
  feed.fail();
  EXPECT_EQ(told.calls.back(), (std::pair<std::size_t, bool>{6, false}));
  EXPECT_FALSE(feed.append("def")) << "a failed feed takes no more";
  feed.when_arrived(2, told.at(2));
  feed.when_arrived(5, told.at(5));
  EXPECT_EQ(told.calls.size(), 6u);
  EXPECT_EQ(told.calls[4], (std::pair<std::size_t, bool>{2, true})) << "what came is still there";
  EXPECT_EQ(told.calls[5], (std::pair<std::size_t, bool>{5, false}));
}

TEST(ByteFeed, AWholeFeedCannotFailAndHoldsItsBytes) {
  auto whole = ByteFeed::whole("PK\x03\x04");
  EXPECT_TRUE(whole->complete());
  whole->fail();
  bool arrived = false;
  whole->when_arrived(4, [&arrived](bool a) { arrived = a; });
  EXPECT_TRUE(arrived);
  EXPECT_EQ(whole->bytes(0, 4), "PK\x03\x04");
  EXPECT_FALSE(whole->append("x"));
}

// A reader on another thread waits for each piece in turn and finds it where it belongs.
TEST(ByteFeed, BytesWrittenOnOneThreadAreReadOnAnother) {
  constexpr std::size_t kPieces = 2000;
  constexpr std::size_t kPiece = 64;
  ByteFeed feed(kPieces * kPiece);
  std::thread writer([&feed] {
    for (std::size_t i = 0; i < kPieces; ++i) {
      ASSERT_TRUE(feed.append(std::string(kPiece, static_cast<char>('a' + i % 26))));
    }
  });
  std::size_t wrong = 0;
  for (std::size_t i = 0; i < kPieces; ++i) {
    std::promise<bool> came;
    feed.when_arrived((i + 1) * kPiece, [&came](bool a) { came.set_value(a); });
    ASSERT_TRUE(came.get_future().get());
    wrong += feed.bytes(i * kPiece, kPiece) != std::string(kPiece, static_cast<char>('a' + i % 26));
  }
  writer.join();
  EXPECT_EQ(wrong, 0u);
  EXPECT_TRUE(feed.complete());
}

// The flags the kernel shows for the mapping of this process that holds `address`.
std::string mapping_flags(const void* address) {
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  std::ifstream smaps("/proc/self/smaps");
  bool inside = false;
  for (std::string line; std::getline(smaps, line);) {
    std::uintptr_t start = 0, end = 0;
    char dash = 0;
    std::istringstream range(line);
    if (range >> std::hex >> start >> dash >> end && dash == '-') {
      inside = start <= at && at < end;
    } else if (inside && line.starts_with("VmFlags:")) {
      return line;
    }
  }
  return "";
}

// Tens of megabytes of fresh memory fill much faster in huge pages than in small ones.
TEST(ByteFeed, TheRoomOfALargeFeedIsAdvisedForHugePages) {
  if (!std::filesystem::exists("/sys/kernel/mm/transparent_hugepage/enabled")) {
    GTEST_SKIP() << "this kernel has no transparent huge pages";
  }
  constexpr std::size_t kSize = std::size_t{40} << 20;
  ByteFeed feed(kSize);
  const char* room = feed.bytes(0, 0).data();
  for (const char* inside : {room + (4 << 20), room + kSize / 2, room + kSize - (4 << 20)}) {
    EXPECT_NE(mapping_flags(inside).find(" hg"), std::string::npos) << mapping_flags(inside);
  }
  ASSERT_TRUE(feed.append(std::string(kSize, 'x')));
  EXPECT_EQ(feed.bytes(kSize - 1, 1), "x");
}

}  // namespace
}  // namespace shell
