/*
 * Tests answer(), which turns a finished reply into the page's answer, plus the cookie and target
 * helpers beside it. A body the JSON library accepts goes into json_text as its own text, or
 * written again with object names in map order. Any other body leaves "body" null in the text,
 * with its bytes kept aside, and page_value shows those bytes as a list of numbers. The tests also
 * check the 128-level nesting limit, the heap answer() uses, which Set-Cookie values survive, and
 * that target_url keeps paths on the base origin.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "heap_meter.h"
#include "reply.h"
#include "shell/resolver.h"
#include "target.h"

namespace marvoki::api {
namespace {

using shell::Json;

// Empty arrays nested `levels` deep, e.g. nested(3) is "[[[]]]".
std::string nested(int levels) {
  return std::string(levels, '[') + std::string(levels, ']');
}

// The body of a 200 reply as the page gets it.
Json body_value(std::string body) {
  // Reads the body back through page_value, so byte bodies arrive as number lists here.
  return shell::page_value(answer({true, 200, {}, std::move(body), nullptr}, true))["body"];
}

// A body that is not exactly one JSON value becomes the list of its byte values, e.g. "[1] [2]"
// holds two values and comes back as its seven bytes; the empty body is the empty list.
TEST(ApiReply, BodyIsJsonWhenItParsesElseBytes) {
  struct Case {
    std::string body;
    Json expected;
  } cases[] = {
      {"", Json::array()},
      {"null", nullptr},
      {" \t\r\n{\"b\":1,\"a\":{\"d\":[2,1],\"c\":true}}\n",
       Json::parse(R"({"a":{"c":true,"d":[2,1]},"b":1})")},
      {std::string("PK\x03\x04\x00\xff", 6), Json::array({80, 75, 3, 4, 0, 255})},
      {"[1] [2]", Json::array({91, 49, 93, 32, 91, 50, 93})},
      {"\xEF\xBB\xBF[]", Json::array({0xEF, 0xBB, 0xBF, 91, 93})},  // no byte-order mark in JSON
      {"\"\xff\"", Json::array({34, 255, 34})},                     // not UTF-8
      {std::string("[\"a\0\"]", 6), Json::array({91, 34, 97, 0, 34, 93})},
      {R"(["\ud800"])", Json::array({91, 34, 92, 117, 100, 56, 48, 48, 34, 93})},  // lone surrogate
      {"[1,]", Json::array({91, 49, 44, 93})},
      {"{\"a\":1}x", Json::array({123, 34, 97, 34, 58, 49, 125, 120})},
      {" \n", Json::array({32, 10})},
  };
  for (const Case& c : cases) EXPECT_EQ(body_value(c.body), c.expected) << c.body;
}

TEST(ApiReply, ABodyThatIsNotJsonTravelsAsItsBytesBesideTheText) {
  std::string body;
  Json expected = Json::array();
  // Every byte value once, 255 down to 0, so nothing in it can be read as JSON.
  for (int b = 255; b >= 0; --b) {
    body.push_back(static_cast<char>(b));
    expected.push_back(b);
  }
  shell::CallResult result = answer({true, 422, {"s=1"}, body, nullptr}, false);
  // The text holds null where the body goes; whole_bytes() returns the body unchanged, and
  // page_value puts the byte list in the null's place.
  EXPECT_EQ(result.json_text, R"({"body":null,"header":[["set-cookie","s=1"]],"status":422})");
  EXPECT_EQ(result.whole_bytes(), body);
  EXPECT_EQ(shell::page_value(result),
            Json::parse(R"({"body":)" + expected.dump() +
                        R"(,"header":[["set-cookie","s=1"]],"status":422})"));
  // The answer text must keep at least kAnswerTextSpare unused bytes of capacity after its end.
  EXPECT_GE(result.json_text->capacity() - result.json_text->size(), shell::kAnswerTextSpare);
}

// The page puts bytes in place as a Uint8Array, which is no list to a reader that asks for one:
// an empty body is the empty list in the text itself, while one blank is still a byte.
TEST(ApiReply, AnEmptyBodyIsTheEmptyListInTheTextNotBytes) {
  struct Case {
    long status;
    std::string body, text;
    std::optional<std::string> bytes;
  } cases[] = {
      {200, "", R"({"body":[],"header":[],"status":200})", std::nullopt},
      {422, "", R"({"body":[],"header":[],"status":422})", std::nullopt},
      {200, " ", R"({"body":null,"header":[],"status":200})", " "},
  };
  // A single blank is not JSON, so it travels as bytes with "body" null, unlike the empty body.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    shell::CallResult result = answer({true, c.status, {}, c.body, nullptr}, false);
    EXPECT_EQ(result.json_text, c.text);
    EXPECT_EQ(result.bytes != nullptr, c.bytes.has_value());
    if (c.bytes) {
      EXPECT_EQ(result.whole_bytes(), *c.bytes);
    }
  }
}

TEST(ApiReply, NestingStopsAt128Levels) {
  Json deepest = body_value(nested(128));
  EXPECT_TRUE(deepest.is_array());
  // 127 steps down from the outermost array reach the 128th, which must be empty.
  for (int i = 1; i < 128; ++i) deepest = deepest.at(0);
  EXPECT_EQ(deepest, Json::array());

  // At 129 levels the body is not accepted, so its 129 openers and 129 closers come back as 258
  // bytes.
  Json bytes = body_value(nested(129));
  ASSERT_EQ(bytes.size(), 258u);
  EXPECT_EQ(bytes[0], 91);
  EXPECT_EQ(bytes[257], 93);
  // "{\"a\":" is 5 bytes, then 256 brackets and "}": 262 bytes in all.
  EXPECT_EQ(body_value("{\"a\":" + nested(128) + "}").size(), 262u);  // 129 with the object
  // Brackets inside strings open nothing.
  std::string in_string = std::string(128, '[') + "\"[[{\"" + std::string(128, ']');
  // 128 arrays around a string holding "[[{": the string's brackets add no depth, so the body
  // still parses.
  EXPECT_TRUE(body_value(in_string).is_array());
}

TEST(ApiReply, ReplyObjectKeysComeOutInOrder) {
  // Names as a map holds them: by their decoded bytes (b, é, U+FFFF, then U+1F600), each once
  // with its last value, at every level and inside arrays; what the members hold keeps its text.
  const std::string body =
      R"( {"z" : 1 ,"list":[{"q":[{"y":0,"x":1.50}],"p":null},[{"n":0,"m":0} ]],"\u0062":2,)"
      R"("a":3,"\ud83d\ude00":4,"\uffff":5,"\u00e9":"\u00e9","d":1,"d":{"w":0,"v":1},)"
      R"("k":{"t":0,"s":1},"k":"last","\u0061":6,"e":{"a":1,"a":2}})"
      "\n";
  shell::CallResult result = answer({true, 200, {"s=1"}, body, nullptr}, false);
  EXPECT_EQ(result.json_text,
            R"({"body": {"\u0061":6,"\u0062":2,"d":{"v":1,"w":0},"e":{"a":2},"k":"last",)"
            R"("list":[{"p":null,"q":[{"x":1.50,"y":0}]},[{"m":0,"n":0} ]],"z":1,)"
            R"("\u00e9":"\u00e9","\uffff":5,"\ud83d\ude00":4})"
            "\n"
            R"(,"header":[["set-cookie","s=1"]],"status":200})");
  // The rewritten text must read as the same value the library reads from the original body.
  EXPECT_EQ(shell::page_value(result)["body"], Json::parse(body));  // as the library reads it
  EXPECT_FALSE(result.bytes);
  EXPECT_GE(result.json_text->capacity() - result.json_text->size(), shell::kAnswerTextSpare);
}

TEST(ApiReply, JsonBodyInOrderIsPassedOnAsTheTextItCameAs) {
  // Names already in map order: the body, blanks and 2e3 included, is put into the answer
  // untouched.
  const std::string body = " {\"a\":[2e3,\"\\u00e9\",{\"x\":1,\"y\":2}],\"b\" : 1.50}\n";
  shell::CallResult result = answer({true, 200, {"s=1"}, body, nullptr}, false);
  EXPECT_EQ(result.json_text,
            R"({"body":)" + body + R"(,"header":[["set-cookie","s=1"]],"status":200})");
  EXPECT_FALSE(result.bytes);
  EXPECT_GE(result.json_text->capacity() - result.json_text->size(), shell::kAnswerTextSpare);
}

// A list of `count` copies of `element`.
std::string list_of(const std::string& element, std::size_t count) {
  // e.g. list_of("[]", 3) is "[[],[],[]]".
  std::string text = "[";
  for (std::size_t i = 0; i < count; ++i) text += (i ? "," : "") + element;
  return text + "]";
}

TEST(ApiReply, JsonBodyIsAnsweredInLittleMoreThanItsOwnSize) {
  const std::string record = R"({"harga":12000,"nama":"Kopi 1234","ni":"p-1234"})";
  auto ending_with = [](std::string list, const std::string& element) {
    // Puts ",element" before the closing bracket, so only the last member needs reordering.
    return list.insert(list.size() - 1, "," + element);
  };
  struct Case {
    std::string body, answered;
    double most;  // the heap taken beyond the body, in bodies
  } cases[] = {
      // Passed on where the body lies.
      {list_of("[]", 20000), list_of("[]", 20000), 0.1},
      {list_of("{}", 20000), list_of("{}", 20000), 0.1},
      {list_of("12345", 10000), list_of("12345", 10000), 0.1},
      {list_of(record, 1500), list_of(record, 1500), 0.1},
      // Names out of order: written again beside the body.
      {list_of(R"({"ni":"p-1234","nama":"Kopi 1234","harga":12000})", 1500), list_of(record, 1500),
       3},
      {list_of(R"({"b":0,"a":1})", 20000), list_of(R"({"a":1,"b":0})", 20000), 3},
      {ending_with(list_of("{}", 20000), R"({"b":0,"a":1})"),
       ending_with(list_of("{}", 20000), R"({"a":1,"b":0})"), 3},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.body.substr(0, 40));
    const std::size_t size = c.body.size();
    // The spare room lets answer() build its text around the body where it lies, not in a second
    // copy.
    c.body.reserve(size + kAnswerRoom);  // as a body of known length is read
    const std::size_t before = api_test::heap_held();
    api_test::reset_heap_peak();
    shell::CallResult result = answer({true, 200, {}, std::move(c.body), nullptr}, false);
    // Growth is the peak heap during answer() minus what was held before: at most a tenth of the
    // body when the body is passed on, at most three bodies when names are rewritten.
    const std::size_t growth = api_test::heap_peak() - before;
    ASSERT_TRUE(result.json_text);
    EXPECT_TRUE(*result.json_text == R"({"body":)" + c.answered + R"(,"header":[],"status":200})");
    EXPECT_LE(static_cast<double>(growth), c.most * static_cast<double>(size));
  }
}

TEST(ApiReply, CookieValuesOutsideVisibleAsciiAreLeftOut) {
  // A value keeps its place only if its bytes are visible ASCII or tab; é, 0x01 and 0x7f drop
  // their whole value. Each kept value becomes a ["set-cookie", value] pair.
  Json pairs = set_cookie_pairs({"a=1; Path=/", "b=\xc3\xa9", "c=\t3", "d=\x01", "e=\x7f", "f=6"});
  EXPECT_EQ(pairs, Json::parse(R"([["set-cookie","a=1; Path=/"],["set-cookie","c=\t3"],)"
                               R"(["set-cookie","f=6"]])"));
}

TEST(ApiTarget, PathMustStayOnTheBaseOrigin) {
  const std::string base = "https://api.example:8443";
  struct Case {
    std::string alamat;
    std::optional<std::string> url;
  } cases[] = {
      {"/modul/akun/masuk-akun", "https://api.example:8443/modul/akun/masuk-akun"},
      {"/a b", "https://api.example:8443/a%20b"},
      {"//other.example/x", "https://api.example:8443//other.example/x"},
      {"", std::nullopt},
      {"x", std::nullopt},
      {"@other.example/x", std::nullopt},
      {".other.example/x", std::nullopt},
      {":9000/x", std::nullopt},
      {"/x\r\nHost: other.example", std::nullopt},
  };
  // Only an alamat starting with '/' is appended after the base's port, with a space encoded as
  // %20. A leading "//" still lands on the base host, while CR LF, '@', '.' or ':' at the start
  // give nullopt.
  for (const Case& c : cases) EXPECT_EQ(target_url(base, c.alamat), c.url) << c.alamat;
  EXPECT_EQ(target_url("https://api.example", "/x"), "https://api.example/x");
  // A base that does not read as a URL gives no target for any path.
  EXPECT_EQ(target_url("not a url", "/x"), std::nullopt);
}

}  // namespace
}  // namespace marvoki::api
