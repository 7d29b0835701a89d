/*
 * Checks that "plugin:resources|close" destroys the resource it names. Closing the same id again,
 * closing an id never issued, or passing a rid that is not a non-negative integer is refused.
 */
#include <gtest/gtest.h>

#include "shell/testing/fake_app.h"

namespace shell {
namespace {

// Reports its own lifetime through a flag the test owns: the constructor sets it and the
// destructor clears it, so alive turning false shows the resource was destroyed.
struct Held final : Resource {
  bool* alive;
  explicit Held(bool* a) : alive(a) { *alive = true; }
  ~Held() override { *alive = false; }
};

TEST(ResourcesClose, ClosesOnceThenRefuses) {
  testing::FakeApp app;
  bool alive = false;
  std::uint32_t rid = app.resources().add(std::make_shared<Held>(&alive));
  auto first = app.call("plugin:resources|close", {{"rid", rid}});
  EXPECT_TRUE(first.ok) << first.error;
  EXPECT_FALSE(alive);

  // An id already closed and one never issued get the same "not open" text.
  struct Case {
    Json args;
    std::string error;
  } cases[] = {
      {{{"rid", rid}},
       "resource id " + std::to_string(rid) + " is not open (unknown or already closed)"},
      {{{"rid", 777}}, "resource id 777 is not open (unknown or already closed)"},
      {{{"rid", "1"}}, "invalid args `rid` for command `close`: expected a resource id"},
      {{{"rid", -2}}, "invalid args `rid` for command `close`: expected a resource id"},
      {{{"rid", 1.5}}, "invalid args `rid` for command `close`: expected a resource id"},
      {Json::object(), "invalid args `rid` for command `close`"},
  };
  for (const auto& c : cases) {
    auto r = app.call("plugin:resources|close", c.args);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error.substr(0, c.error.size()), c.error) << r.error;
  }
}

}  // namespace
}  // namespace shell
