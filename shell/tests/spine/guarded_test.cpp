#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <optional>
#include <stdexcept>

#include "shell/resolver.h"

namespace shell {
namespace {

struct Unnamed {};  // thrown, and no std::exception

// A sink that cannot hand on its answer (no token or no memory for the answer's bytes) is handed
// the failure with the reason instead, so that the call is still answered.
TEST(Guarded, ASinkThatCannotHandOnItsAnswerHandsOnWhy) {
  struct Case {
    std::function<void()> fail;
    std::string why;
  } cases[] = {
      {[] { throw std::bad_alloc(); }, "the host has no memory for this now; try again"},
      {[] { throw std::runtime_error("no token"); }, "no token"},
      {[] { throw Unnamed{}; }, "the host failed in a way it cannot name"},
  };
  for (const Case& c : cases) {
    int calls = 0;
    std::optional<CallResult> handed;
    Resolver resolver([&](CallResult r) {
      if (calls++ == 0) c.fail();
      handed = std::move(r);
    });
    resolver.resolve(1);
    EXPECT_EQ(calls, 2);
    ASSERT_TRUE(handed);
    EXPECT_FALSE(handed->ok);
    EXPECT_EQ(handed->error, c.why);
  }
}

// Nothing a sink throws leaves a resolver, not even on its way out (an exception that leaves a
// destructor ends the process); bytes that cannot be handed ahead wait for the answer.
TEST(Guarded, NothingASinkThrowsLeavesAResolver) {
  int calls = 0;
  {
    Resolver dropped([&](CallResult) {
      ++calls;
      throw std::bad_alloc();
    });
  }
  EXPECT_EQ(calls, 2);

  std::optional<CallResult> handed;
  Resolver resolver([&](CallResult r) { handed = std::move(r); },
                    [](std::shared_ptr<ByteFeed>) { throw std::runtime_error("no token"); });
  resolver.bytes_ahead(ByteFeed::whole("PK"));
  resolver.answer(CallResult::raw_with_bytes("null", "PK", ""));
  ASSERT_TRUE(handed);
  EXPECT_TRUE(handed->ok);
  EXPECT_EQ(handed->whole_bytes(), "PK");
}

}  // namespace
}  // namespace shell
