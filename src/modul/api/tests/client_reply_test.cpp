// How replies are answered.
#include <gtest/gtest.h>

#include <chrono>

#include "fixture.h"

namespace api_test {
namespace {

using marvoki::api::Request;
using marvoki::api::send;
using shell::Json;

struct ReplyCase {
  const char* name;
  RawReply reply;
  std::string expected;  // the answer as JSON text
};

std::string cut_off(const std::string& head, const std::string& body, std::size_t length) {
  return "HTTP/1.1 200 OK\r\n" + head + "Content-Length: " + std::to_string(length) +
         "\r\nConnection: close\r\n\r\n" + body;
}

const ReplyCase kCases[] = {
    {"200 empty", http_reply(200), R"({"body":[],"header":[],"status":200})"},
    {"200 null", http_reply(200, "null"), R"({"body":null,"header":[],"status":200})"},
    {"200 json sorted", http_reply(200, R"({"z":[{"b":1,"a":2}],"m":"x"})"),
     R"({"body":{"m":"x","z":[{"a":2,"b":1}]},"header":[],"status":200})"},
    {"200 zip", http_reply(200, std::string("PK\x03\x04\x14\x00", 6)),
     R"({"body":[80,75,3,4,20,0],"header":[],"status":200})"},
    {"200 cookies in order, odd one left out",
     http_reply(200, "[1]",
                {{"Set-Cookie", "a=1; Path=/"},
                 {"X-Other", "y"},
                 {"set-cookie", "b=\xc3\xa9"},
                 {"SET-COOKIE", "c=3"}}),
     R"({"body":[1],"header":[["set-cookie","a=1; Path=/"],["set-cookie","c=3"]],"status":200})"},
    {"422 like 200", http_reply(422, R"({"pesan":"x"})", {{"Set-Cookie", "s=2"}}),
     R"({"body":{"pesan":"x"},"header":[["set-cookie","s=2"]],"status":422})"},
    {"204 drops cookies", http_reply(204, "", {{"Set-Cookie", "a=1"}}),
     R"({"body":null,"header":[],"status":204})"},
    {"401 two cookies", http_reply(401, "ignored", {{"Set-Cookie", "a=1"}, {"Set-Cookie", "b=2"}}),
     R"({"body":null,"header":[["set-cookie","a=1"],["set-cookie","b=2"]],"status":401})"},
    {"404", http_reply(404, "{}"), R"("G")"},
    {"500", http_reply(500), R"("G")"},
    {"400", http_reply(400, "x"), R"("G")"},
    {"302 without target", http_reply(302, "moved"), R"("G")"},
    {"body cut off", raw(cut_off("Set-Cookie: a=1\r\n", "[1,2", 100)),
     "\"API tidak dapat diakses (1)\""},
    {"reply ends inside its headers", raw("HTTP/1.1 200 OK\r\nContent-"),
     "\"API tidak dapat diakses (1)\""},
    {"reply ends before its blank line", raw("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n"),
     "\"API tidak dapat diakses (1)\""},
    {"not HTTP", raw("hello\r\n\r\n"), "\"API tidak dapat diakses (1)\""},
};

TEST(ApiReply, StatusesAreAnsweredAsAgreed) {
  for (const ReplyCase& c : kCases) {
    SCOPED_TRACE(c.name);
    LoopbackBackend backend([&c](const ReceivedRequest&) { return c.reply; });
    EXPECT_EQ(send({"/x", Json::object(), ""}, backend.options()).dump(), c.expected);
  }
}

TEST(ApiReplyBody, UnreadBodiesAreNotWaitedFor) {
  // The 401's body never arrives; the answer comes from the headers alone.
  LoopbackBackend backend([](const ReceivedRequest&) {
    return raw("HTTP/1.1 401 No\r\nSet-Cookie: a=1\r\nContent-Length: 50\r\n\r\n",
               RawReply::End::Stall);
  });
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(send({"/x", std::nullopt, ""}, backend.options()).dump(),
            R"({"body":null,"header":[["set-cookie","a=1"]],"status":401})");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(ApiReplyBody, LargeBinaryBodyArrivesWhole) {
  std::string body(300000, '\0');
  for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 7);
  LoopbackBackend backend([&body](const ReceivedRequest&) { return http_reply(200, body); });
  Json answer = send({"/marvoki/utama/unduh-laporan", Json::object(), ""}, backend.options());
  ASSERT_EQ(answer["body"].size(), body.size());
  EXPECT_EQ(answer["body"][299999], static_cast<unsigned char>(body[299999]));
}

}  // namespace
}  // namespace api_test
