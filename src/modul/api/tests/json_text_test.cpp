// The reply reader decides what is JSON as the JSON library does, without building anything, and
// finds the objects whose names a map would hold in another order.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "json_text.h"
#include "shell/json.h"

namespace marvoki::api {
namespace {

using shell::Json;

constexpr std::size_t kDepth = 128;

bool is_json_text(std::string_view text, std::size_t max_depth) {
  return check_json_text(text, max_depth).valid;
}

void expect_agreement(const std::string& text) {
  EXPECT_EQ(is_json_text(text, kDepth), Json::accept(text)) << '[' << text << ']';
}

TEST(ApiJsonText, AgreesWithTheParser) {
  const std::string huge = "17976931348623157" + std::string(292, '0');  // about 1.797e308
  // clang-format off
  const std::string texts[] = {
      // blanks, literals
      "", " ", " \r\n\t[1]\n", "[1]\v", "true", "tru", "nulls", "null null", "false ",
      // numbers, those at the edge of a double included
      "0", "-0", "01", "-", "1.", ".5", "+1", "1.5e+3", "1E-3", "1e", "1e+", "2e3x",
      "123456789012345678901234567890", "1e999", "-1e999", "1e-999", "1e99999999999999999999",
      "0e99999", "1.7976931348623157e308", "1.7976931348623159e308", "0.0001e312", "0.0001e313",
      huge, huge + "9", "17976931348623159" + std::string(292, '0'),
      "1" + std::string(309, '0') + "e-1",
      // strings: escapes, surrogates, control bytes, UTF-8
      R"("")", R"(")", R"("\x")", R"("\u12")", R"("\u00e9")", R"("\uD83D\uDE00")", R"("\ud800")",
      R"("\udc00")", R"("\ud800\u0041")", R"("\ud800x")", "\"a\tb\"", "\"\x7f\"",
      "\"\xc3\xa9\"", "\"\xc0\x80\"", "\"\xed\xa0\x80\"", "\"\xf0\x9f\x98\x80\"",
      "\"\xf4\x90\x80\x80\"", "\"\xe2\x82\"", "\"\xff\"",
      // arrays and objects
      "[]", "[ ]", "[,]", "[1,]", "[,1]", "[1 2]", "[[]]", "[[]", "[]]", "[}", "{]", "{}", "{ }",
      R"({"a"})", R"({"a":})", R"({"a":1,})", R"({1:2})", R"({"a":1 "b":2})",
      R"({"a":[1,{"b":null}],"c":"d"})"};
  // clang-format on
  for (const std::string& text : texts) expect_agreement(text);
  // The library stops reading at a NUL byte and takes what came before it.
  EXPECT_FALSE(is_json_text(std::string("[1]\0", 4), kDepth));
}

TEST(ApiJsonText, AgreesOnEveryChangeOfOneByteInASample) {
  const std::string sample =
      R"({"a":[1,-2.5e+3,0,true,false,null,"x\"\\\/\b\f\n\r\t\u00e9\ud83d\ude00 )"
      "\xc3\xa9\xf0\x9f\x98\x80\"],\"b\":{},\"c\":[[]]}";
  ASSERT_TRUE(is_json_text(sample, kDepth));
  const std::string bytes =
      std::string("\0\x1f\x7f\x80\xbf\xc0\xc2\xe0\xed\xf0\xf4\xff", 12) + " .eE+-09ua\"\\[]{},:";
  for (std::size_t at = 0; at < sample.size(); ++at) {
    std::string without = sample;
    without.erase(at, 1);
    expect_agreement(without);
    for (char b : bytes) {
      std::string changed = sample;
      changed[at] = b;
      expect_agreement(changed);
    }
  }
}

TEST(ApiJsonText, OpensAtMostTheGivenDepth) {
  auto nested = [](std::size_t levels, const std::string& inside) {
    std::string text;
    for (std::size_t i = 0; i < levels; ++i) text += i % 2 ? "{\"k\":" : "[";
    text += inside;
    for (std::size_t i = levels; i-- > 0;) text += i % 2 ? "}" : "]";
    return text;
  };
  EXPECT_TRUE(is_json_text(nested(3, "1"), 3));
  EXPECT_FALSE(is_json_text(nested(4, "1"), 3));
  EXPECT_FALSE(is_json_text(nested(3, "[]"), 3));
  EXPECT_TRUE(is_json_text(nested(3, "\"[[[{{\""), 3));
  EXPECT_FALSE(is_json_text("[[],[],[[]]]", 2));
  EXPECT_TRUE(is_json_text("[[],[],[]]", 2));
}

TEST(ApiJsonText, FindsTheObjectsWhoseDecodedNamesAreOutOfOrder) {
  struct Case {
    std::string text;
    std::vector<std::uint32_t> starts;  // of the objects out of order, as they end
  } cases[] = {
      {R"({"a":1,"b":2,"c":{}})", {}},
      {R"({"b":1,"a":2})", {0}},
      {R"({"a":1,"a":2})", {0}},                           // a repeated name
      {R"({"a":1,"\u0061":2})", {0}},                      // the same name, spelled otherwise
      {R"({"\/":1,"/":2})", {0}},                          // again
      {R"({"\u0062":1,"a":2})", {0}},                      // in order as written, not as decoded
      {R"({"a":1,"\u0062":2})", {}},                       //
      {R"({"z":1,"\u00e9":2,"\u00e9a":3})", {}},           // é is the bytes C3 A9
      {R"({"\uffff":1,"\ud83d\ude00":2})", {}},            // EF BF BF before F0 9F 98 80
      {"{\"\\ud83d\\ude00\":1,\"\xef\xbf\xbf\":2}", {0}},  // whatever the UTF-16 order says
      {R"({"a":1,"a\u0000":2})", {}},                      // a shorter name first
      {R"({"a\u0000":1,"a":2})", {0}},                     //
      {R"({"\n":1,"\t":2})", {0}},                         //
      {R"([{"a":0},{"b":0,"a":1},[{"d":0,"c":1}]])", {9, 24}},
      {R"({"b":{"d":0,"c":0},"a":0})", {5, 0}},  // the inner one ends first
      {R"({"a":{"d":0,"c":0},"b":0})", {5}},
  };
  for (const Case& c : cases) {
    JsonTextCheck check = check_json_text(c.text, kDepth);
    ASSERT_TRUE(check.valid) << c.text;
    std::vector<std::uint32_t> starts;
    for (const UnorderedObject& object : check.unordered) starts.push_back(object.start);
    EXPECT_EQ(starts, c.starts) << c.text;
  }
}

}  // namespace
}  // namespace marvoki::api
