#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <span>
#include <stdexcept>
#include <thread>

#include "shell/byte_slots.h"

namespace shell {
namespace {

using Sizes = std::vector<std::uint64_t>;

// Slots on a clock that the test moves by hand (read by the slots' expiry thread too).
struct Clocked {
  std::atomic<ByteSlots::Clock::time_point> now{};
  ByteSlots slots;
  explicit Clocked(ByteSlots::Limits limits = {})
      : slots([&] {
          limits.now = [this] { return now.load(); };
          return limits;
        }()) {}
};

std::vector<std::string> granted(ByteSlots& slots, const Sizes& sizes) {
  auto got = slots.reserve(sizes);
  if (auto* error = std::get_if<std::string>(&got)) ADD_FAILURE() << *error;
  auto* tokens = std::get_if<std::vector<std::string>>(&got);
  return tokens ? *tokens : std::vector<std::string>{};
}

// Whether the slots hold nothing within a while, on a real clock.
bool freed_soon(ByteSlots& slots) {
  auto deadline = ByteSlots::Clock::now() + std::chrono::seconds(20);
  while (slots.held() != 0 && ByteSlots::Clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return slots.held() == 0;
}

TEST(ByteSlots, ReservationsAreBoundedInCountAndSize) {
  constexpr std::uint64_t kMiB = 1 << 20;
  struct Case {
    const char* name;
    Sizes sizes;
    std::string refused;  // empty: granted
  } cases[] = {
      {"none", {}, ""},
      {"empty bytes", {0}, ""},
      {"at the limit", {256 * kMiB}, ""},
      {"parts at the limit together", {128 * kMiB, 128 * kMiB}, ""},
      {"one byte over", {256 * kMiB + 1}, "the bytes of one call are larger than 256 MiB"},
      {"parts over together",
       {200 * kMiB, 57 * kMiB},
       "the bytes of one call are larger than 256 MiB"},
      {"a size no memory holds",
       {std::uint64_t{1} << 62},
       "the bytes of one call are larger than 256 MiB"},
      {"sizes that would wrap around",
       {~std::uint64_t{0}, 2},
       "the bytes of one call are larger than 256 MiB"},
      {"too many parts", Sizes(17, 1), "a call takes at most 16 byte arguments"},
  };
  for (const Case& c : cases) {
    ByteSlots slots;
    auto got = slots.reserve(c.sizes);
    if (c.refused.empty()) {
      ASSERT_TRUE(std::holds_alternative<std::vector<std::string>>(got)) << c.name;
      EXPECT_EQ(std::get<0>(got).size(), c.sizes.size()) << c.name;
    } else {
      ASSERT_TRUE(std::holds_alternative<std::string>(got)) << c.name;
      EXPECT_EQ(std::get<1>(got), c.refused) << c.name;
      EXPECT_EQ(slots.held(), 0u) << c.name;
    }
  }
}

TEST(ByteSlots, AnUploadIsTakenOnceAndOnlyWithItsDeclaredSize) {
  ByteSlots slots;
  auto tokens = granted(slots, {3, 0});
  ASSERT_EQ(tokens.size(), 2u);
  EXPECT_EQ(slots.awaited(tokens[0]), 3u);
  EXPECT_FALSE(slots.take_upload(tokens[0])) << "nothing was put yet";
  EXPECT_FALSE(slots.fill(tokens[0], "ab"));
  EXPECT_FALSE(slots.fill(tokens[0], "abcd"));
  EXPECT_FALSE(slots.fill("0123", "abc")) << "an unknown token";
  EXPECT_TRUE(slots.fill(tokens[0], std::string("a\0c", 3)));
  EXPECT_FALSE(slots.fill(tokens[0], "xyz")) << "put twice";
  EXPECT_FALSE(slots.awaited(tokens[0]));
  EXPECT_FALSE(slots.take_offer(tokens[0])) << "an upload is not an answer's bytes";
  EXPECT_EQ(slots.take_upload(tokens[0]), std::string("a\0c", 3));
  EXPECT_FALSE(slots.take_upload(tokens[0]));
  EXPECT_TRUE(slots.fill(tokens[1], ""));
  EXPECT_EQ(slots.take_upload(tokens[1]), "");
  EXPECT_EQ(slots.held(), 0u);
}

TEST(ByteSlots, AnAnswersBytesAreFetchedOnce) {
  ByteSlots slots;
  auto parts = slots.offer("PK\x03\x04");
  ASSERT_EQ(parts.size(), 1u) << "small bytes are one part";
  const std::string& token = parts[0].token;
  EXPECT_EQ(parts[0].size, 4u);
  EXPECT_EQ(slots.held(), 4u);
  EXPECT_FALSE(slots.take_upload(token));
  EXPECT_FALSE(slots.awaited(token));
  auto taken = slots.take_offer(token);
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->bytes(), "PK\x03\x04");
  EXPECT_FALSE(slots.take_offer(token));
  EXPECT_EQ(slots.held(), 0u);
}

// Larger bytes are offered in parts of nearly equal size, at most so many, which together are the
// bytes in order; the bytes are freed when the last part taken is let go.
TEST(ByteSlots, AnAnswersBytesAreOfferedInPartsThatShareThem) {
  ByteSlots::Limits limits;
  limits.answer_part_min = 4;
  limits.answer_parts = 3;
  struct Case {
    std::size_t size;
    std::vector<std::size_t> parts;
  } cases[] = {
      {0, {0}},        {4, {4}},        {5, {3, 2}},         {8, {4, 4}},
      {12, {4, 4, 4}}, {13, {5, 4, 4}}, {100, {34, 33, 33}},
  };
  for (const Case& c : cases) {
    ByteSlots slots(limits);
    std::string bytes;
    for (std::size_t i = 0; i < c.size; ++i) bytes.push_back(static_cast<char>(i * 7));
    auto parts = slots.offer(bytes);
    std::vector<std::size_t> sizes;
    for (const auto& part : parts) sizes.push_back(part.size);
    EXPECT_EQ(sizes, c.parts) << c.size << " bytes";
    EXPECT_EQ(slots.held(), c.size);
    std::string joined;
    std::weak_ptr<ByteFeed> whole;
    std::optional<ByteSlots::Offered> last;
    for (const auto& part : parts) {
      last = slots.take_offer(part.token);
      ASSERT_TRUE(last) << c.size << " bytes";
      joined += last->bytes();
      whole = last->whole;
    }
    EXPECT_EQ(joined, bytes) << c.size << " bytes";
    EXPECT_EQ(slots.held(), 0u);
    EXPECT_FALSE(whole.expired()) << "the last part still views the bytes";
    last.reset();
    EXPECT_TRUE(whole.expired()) << c.size << " bytes outlived their parts";
  }
}

// Bytes still arriving are offered at once: a part can be taken before its bytes have come and is
// read once they have; the parts an answer does not take are dropped.
TEST(ByteSlots, BytesStillArrivingAreOfferedAtOnce) {
  ByteSlots::Limits limits;
  limits.answer_part_min = 4;
  ByteSlots slots(limits);
  auto feed = std::make_shared<ByteFeed>(8);
  auto parts = slots.offer(feed);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(slots.held(), 8u);
  auto second = slots.take_offer(parts[1].token);
  ASSERT_TRUE(second);
  std::optional<bool> arrived;
  second->whole->when_arrived(second->offset + second->size, [&arrived](bool a) { arrived = a; });
  ASSERT_TRUE(feed->append("PK34abc"));
  EXPECT_FALSE(arrived) << "one byte of the second part is still to come";
  ASSERT_TRUE(feed->append("d"));
  EXPECT_EQ(arrived, true);
  EXPECT_EQ(second->bytes(), "abcd");
  slots.drop(parts);
  EXPECT_EQ(slots.held(), 0u);
  EXPECT_FALSE(slots.take_offer(parts[0].token));
}

TEST(ByteSlots, TokensAreRandomAndDistinct) {
  ByteSlots slots;
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    std::string token = slots.offer("x").at(0).token;
    EXPECT_EQ(token.size(), 32u);
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
    seen.insert(token);
  }
  EXPECT_EQ(seen.size(), 200u);
}

// Tokens come from the system's random bytes, which it may refuse: then no slot is made, and
// the caller is told why; the slots go on once the system gives them again.
TEST(ByteSlots, NoRandomBytesNoTokenAndNothingHeld) {
  std::atomic<int> tokens_left{0};
  ByteSlots::Limits limits;
  limits.random = [&tokens_left](std::span<unsigned char> out) {
    return tokens_left-- > 0 && ByteSlots::system_random(out);
  };
  ByteSlots slots(limits);
  const std::string why =
      "the host cannot make a token for the bytes: the system gives no random bytes";
  auto refused = [&](auto make) {
    try {
      make();
    } catch (const std::runtime_error& e) {
      return e.what() == why;
    }
    return false;
  };
  for (int left : {0, 2}) {
    tokens_left = left;
    EXPECT_TRUE(refused([&] { slots.reserve({1, 2, 3}); })) << left;
    tokens_left = left;
    EXPECT_TRUE(refused([&] { slots.offer(std::string(3 << 20, 'x')); })) << left;
    EXPECT_EQ(slots.held(), 0u) << "nothing held after " << left << " tokens";
  }
  tokens_left = 4;
  EXPECT_EQ(granted(slots, {1, 2, 3}).size(), 3u);
  EXPECT_EQ(slots.held(), 6u);
}

TEST(ByteSlots, WhatIsNotTakenInTimeIsDropped) {
  Clocked c;
  auto tokens = granted(c.slots, {5, 5});
  std::string offered = c.slots.offer("abc").at(0).token;
  ASSERT_TRUE(c.slots.fill(tokens[1], "12345"));
  EXPECT_EQ(c.slots.held(), 13u);
  c.now = c.now.load() + std::chrono::seconds(59);
  EXPECT_EQ(c.slots.awaited(tokens[0]), 5u);
  c.now = c.now.load() + std::chrono::seconds(1);
  EXPECT_FALSE(c.slots.awaited(tokens[0]));
  EXPECT_FALSE(c.slots.fill(tokens[0], "12345"));
  EXPECT_FALSE(c.slots.take_upload(tokens[1]));
  EXPECT_FALSE(c.slots.take_offer(offered));
  EXPECT_EQ(c.slots.held(), 0u);
}

// Bytes nobody asks for again (a page reloaded before it fetched its answer's bytes) are freed
// when their time is up, with no other call on the slots; again after the slots were idle.
TEST(ByteSlots, WhatIsNotTakenIsFreedOnTimeWithoutAnotherCall) {
  ByteSlots::Limits limits;
  limits.lifetime = std::chrono::milliseconds(30);
  ByteSlots slots(limits);
  auto freed = [&slots] { return freed_soon(slots); };
  slots.offer(std::string(1 << 20, 'x'));
  granted(slots, {3});
  EXPECT_TRUE(freed()) << slots.held() << " bytes still held";
  slots.offer("lagi");
  EXPECT_TRUE(freed()) << slots.held() << " bytes still held after the slots were idle";
}

// The page gets an answer's tokens only once the web view has run their hand-over, which waits
// for the page's thread, and fetches the parts later still: a part on its way to the page waits
// for its fetch far longer than bytes nobody asks for, and yet not for ever.
TEST(ByteSlots, APartOnItsWayToThePageWaitsForItsFetch) {
  using std::chrono::minutes;
  using std::chrono::seconds;
  Clocked c;
  auto fetched = c.slots.offer("late");  // fetched long after it was offered
  auto lost = c.slots.offer("lost");     // its page went before it fetched it
  auto unsent = c.slots.offer("none");   // never handed to a page
  c.now = c.now.load() + seconds(30);
  c.slots.handing_over(fetched);
  c.slots.handing_over(lost);
  c.now = c.now.load() + seconds(30);
  EXPECT_FALSE(c.slots.take_offer(unsent.at(0).token)) << "bytes nobody asks for go in 60 s";
  c.now = c.now.load() + minutes(9);
  EXPECT_TRUE(c.slots.take_offer(fetched.at(0).token));
  EXPECT_EQ(c.slots.held(), 4u);
  c.now = c.now.load() + seconds(30);
  EXPECT_FALSE(c.slots.take_offer(lost.at(0).token)) << "10 minutes after its hand-over began";
  EXPECT_EQ(c.slots.held(), 0u);
  c.slots.handing_over(lost);  // too late: nothing comes back
  EXPECT_EQ(c.slots.held(), 0u);
}

// The expiry thread, waiting for a part on its way to the page, still frees a slot added since
// on that slot's own time, with no other call.
TEST(ByteSlots, ASlotAddedBesideAPartOnItsWayIsFreedOnTime) {
  ByteSlots::Limits limits;
  limits.lifetime = std::chrono::milliseconds(30);
  limits.handover = std::chrono::hours(1);
  ByteSlots slots(limits);
  auto waiting = slots.offer(std::string(1 << 20, 'x'));
  slots.handing_over(waiting);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(slots.held(), std::size_t{1} << 20) << "freed while on its way to the page";
  slots.offer("y");
  granted(slots, {3});
  slots.drop(waiting);
  EXPECT_TRUE(freed_soon(slots)) << slots.held() << " bytes still held";
}

TEST(ByteSlots, WhatIsHeldAtOnceIsBounded) {
  ByteSlots::Limits limits;
  limits.per_call = 100;
  limits.held = 150;
  Clocked c(limits);
  auto first = granted(c.slots, {100});
  EXPECT_EQ(std::get<1>(c.slots.reserve({51})), "the host holds too many bytes already; try again");
  granted(c.slots, {50});
  // An answer's bytes are never refused, and what they take past the limit holds the uploads
  // back until they are taken.
  std::string offered = c.slots.offer(std::string(120, 'x')).at(0).token;
  EXPECT_TRUE(std::holds_alternative<std::string>(c.slots.reserve({1})));
  ASSERT_TRUE(c.slots.take_offer(offered));
  ASSERT_TRUE(c.slots.fill(first[0], std::string(100, 'y')));
  ASSERT_TRUE(c.slots.take_upload(first[0]));
  granted(c.slots, {100});
}

}  // namespace
}  // namespace shell
