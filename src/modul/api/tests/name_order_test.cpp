// A body written again in name order holds what the JSON library reads from the body as it came,
// in the order in which the library's map keeps it.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "json_text.h"
#include "name_order.h"
#include "shell/json.h"

namespace marvoki::api {
namespace {

constexpr std::size_t kDepth = 128;

// Random JSON texts whose objects repeat names, spell them with escapes and nest, with blanks
// here and there.
class Bodies {
 public:
  explicit Bodies(unsigned seed) : random_(seed) {}

  std::string value(int depth) {
    switch (depth < 4 ? pick(6) : 0) {
      case 0:
      case 1:
        return kScalars[pick(std::size(kScalars))];
      case 2:
        return array(depth);
      default:
        return object(depth);
    }
  }

 private:
  static constexpr const char* kScalars[] = {
      "0", "-0", "1.50", "2e3", "true", "null", R"("x")", R"("\u00e9")", R"("{[\"")",
  };
  // Names as they are written: the same text in more than one spelling, and pairs whose order
  // as written is not their order as decoded.
  static constexpr const char* kNames[] = {
      "a",
      "b",
      R"(\u0061)",
      R"(\u0062)",
      "ab",
      R"(a\u0000)",
      R"(\u00e9)",
      "\xc3\xa9",
      "z",
      "",
      R"(\/)",
      "/",
      "A",
      "\\\"",
      R"(\uffff)",
      "\xef\xbf\xbf",
      R"(\ud83d\ude00)",
  };
  static constexpr const char* kInOrder[] = {"a", "b", "c", "d", "e"};

  std::size_t pick(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
  }
  std::string blank() { return pick(4) ? "" : " \n"; }

  std::string array(int depth) {
    std::string text = "[" + blank();
    for (std::size_t i = 0, n = pick(4); i < n; ++i)
      text += (i ? "," : "") + value(depth + 1) + blank();
    return text + "]";
  }

  // Names at random, or distinct names in order (an object that needs no change around ones
  // that may).
  std::string object(int depth) {
    const bool in_order = pick(3) == 0;
    std::string text = "{" + blank();
    for (std::size_t i = 0, n = pick(in_order ? 5 : 6); i < n; ++i) {
      std::string name = in_order ? kInOrder[i] : kNames[pick(std::size(kNames))];
      text += (i ? "," : "") + blank() + '"' + name + '"' + blank() + ':' + blank() +
              value(depth + 1) + blank();
    }
    return text + "}";
  }

  std::mt19937 random_;
};

TEST(ApiNameOrder, WritesWhatTheJsonLibraryReadsInItsOrder) {
  Bodies bodies(17);
  int written_again = 0;
  for (int i = 0; i < 4000; ++i) {
    const std::string body = " " + bodies.value(0) + "\n";
    JsonTextCheck check = check_json_text(body, kDepth);
    ASSERT_TRUE(check.valid) << body;
    std::string out = body;
    if (!check.unordered.empty()) {
      put_names_in_order(out, std::move(check.unordered));
      ++written_again;
    }
    // The library's ordered variant keeps the names in the order in which the text has them.
    ASSERT_EQ(nlohmann::ordered_json::parse(out).dump(), shell::Json::parse(body).dump())
        << body << "\nwritten as\n"
        << out;
    JsonTextCheck again = check_json_text(out, kDepth);
    EXPECT_TRUE(again.valid && again.unordered.empty()) << out;  // no name left twice
  }
  EXPECT_GT(written_again, 1000);
}

}  // namespace
}  // namespace marvoki::api
