#include "page_reloads.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using shell::PageReloads;
using std::chrono::seconds;

TEST(PageReloads, AtMostThreeWithinAMinute) {
  struct Case {
    const char* name;
    std::vector<int> at;  // seconds from the start at which the page ended
    std::vector<bool> reloaded;
  };
  const Case cases[] = {
      {"one end", {0}, {true}},
      {"three quick ends", {0, 1, 2}, {true, true, true}},
      {"a fourth within the minute is left", {0, 1, 2, 30}, {true, true, true, false}},
      {"once the first is a minute old, one more",
       {0, 1, 2, 59, 60, 61},
       {true, true, true, false, true, true}},
      {"a refused end does not count",
       {0, 1, 2, 3, 4, 60, 61, 62},
       {true, true, true, false, false, true, true, true}},
      {"ends spread out are always reloaded",
       {0, 40, 80, 120, 160},
       {true, true, true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PageReloads reloads;
    const auto start = PageReloads::Clock::time_point{} + seconds(1000);
    std::vector<bool> got;
    for (int s : c.at) got.push_back(reloads.take(start + seconds(s)));
    EXPECT_EQ(got, c.reloaded);
  }
}

}  // namespace
