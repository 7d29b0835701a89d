#include <gtest/gtest.h>

#include <future>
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

}  // namespace
}  // namespace shell
