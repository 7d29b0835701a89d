// How replies are answered.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>
#include <memory>

#include "fixture.h"
#include "transfer_loop.h"

namespace api_test {
namespace {

using marvoki::api::Request;
using shell::Json;

// One reply the loopback server sends, and the exact JSON text the call must answer with; name
// labels failures through SCOPED_TRACE.
struct ReplyCase {
  const char* name;
  RawReply reply;
  std::string expected;  // the answer as JSON text
};

// Builds a 200 that declares `length` body bytes but carries only `body` before the close; with
// the 4 bytes "[1,2" and a length of 100, 96 bytes never come, so the body is cut off.
std::string cut_off(const std::string& head, const std::string& body, std::size_t length) {
  return "HTTP/1.1 200 OK\r\n" + head + "Content-Length: " + std::to_string(length) +
         "\r\nConnection: close\r\n\r\n" + body;
}

// Answers take three shapes. The first is an object of body, header and status, with JSON bodies
// re-serialized with sorted keys and other bodies as arrays of byte values. The second is the bare
// string "G", for 302 without a target, 400, 404 and 500. The third is the failure string, which
// ends in (1) here because every call carries a payload. Only Set-Cookie headers are kept,
// lowercased and in order; a 204 drops them, while a 401 keeps them with a null body and a 422 is
// answered like a 200.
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
    // A body that ends where the connection does is whole only when TLS says it closed there.
    {"body to the connection's close", raw("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n[1,2]"),
     R"({"body":[1,2],"header":[],"status":200})"},
    {"body to a connection dropped without close_notify",
     raw("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n[1,2]", RawReply::End::Drop),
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
    // The handler holds c by reference, which holds up because the server lives only within this
    // iteration.
    LoopbackBackend backend([&c](const ReceivedRequest&) { return c.reply; });
    EXPECT_EQ(answer({"/x", Json::object(), ""}, backend.options()).dump(), c.expected);
  }
}

// Content-Length 50 is declared and then the server stalls; a client that waited for those bytes
// would sit until its stall limit, so an answer within 5 seconds shows that the 401 was answered
// from its headers.
TEST(ApiReplyBody, UnreadBodiesAreNotWaitedFor) {
  // The 401's body never arrives; the answer comes from the headers alone.
  LoopbackBackend backend([](const ReceivedRequest&) {
    return raw("HTTP/1.1 401 No\r\nSet-Cookie: a=1\r\nContent-Length: 50\r\n\r\n",
               RawReply::End::Stall);
  });
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(answer({"/x", std::nullopt, ""}, backend.options()).dump(),
            R"({"body":null,"header":[["set-cookie","a=1"]],"status":401})");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(ApiReply, AnsweredBeforeItsConnectionIsShut) {
  // The answer is taken while the connection is still open: its shutdown and clean-up come after.
  // Were it taken after them, the server would see the client's close while the completion waits.
  struct Case {
    const char* name;
    RawReply reply;
  } cases[] = {
      {"200, the whole body has come", http_reply(200, R"({"a":1})", {{"Set-Cookie", "s=1"}})},
      {"204, by the status alone", http_reply(204)},
      {"401, by the status alone", http_reply(401, "unread", {{"Set-Cookie", "s=1"}})},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    // AwaitClose keeps the server's side open until the client closes, so client_closed_within can
    // tell whether the close came before or after the completion ran.
    c.reply.end = RawReply::End::AwaitClose;
    LoopbackBackend backend([&c](const ReceivedRequest&) { return c.reply; });
    // Each case gets its own loop; leaving the iteration destroys the loop, which stops it.
    marvoki::api::TransferLoop loop;
    std::promise<bool> open_when_answered;
    marvoki::api::start(
        loop, {"/x", std::nullopt, ""}, backend.options(), [&](marvoki::api::Outcome outcome) {
          // This runs on the loop's thread, so waiting 300 ms here sees no close only if the
          // connection is shut after the completion returns.
          bool closed = backend.server().client_closed_within(std::chrono::milliseconds(300));
          open_when_answered.set_value(outcome.sent && !closed);
        });
    EXPECT_TRUE(open_when_answered.get_future().get());
    // The connection is shut once the answer is taken.
    EXPECT_TRUE(backend.server().client_closed_within(std::chrono::seconds(10)));
  }
}

// A 200 reply whose body is not JSON, in 64 KiB chunks sent as long as the client reads:
// `length` bytes and the end, or with `cap`, up to `cap` bytes that never end.
constexpr std::size_t kPiece = 64 * 1024;

// Each call of more yields one chunk (its size in hex, the bytes, then CRLF) until left runs out;
// with cap 0, the last chunk also carries the zero terminator. A length of 1 MiB gives 16 chunks
// of 0x10000 bytes and then "0\r\n\r\n", while a cap of 64 MiB gives 1024 chunks and never an end.
RawReply chunked(std::size_t length, std::size_t cap = 0) {
  const bool ends = cap == 0;
  // The count is held through a shared_ptr so that every copy of the lambda counts down one shared
  // total.
  auto left = std::make_shared<std::size_t>(ends ? length : cap);
  RawReply reply =
      raw("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n");
  reply.more = [left, ends]() -> std::optional<std::string> {
    if (*left == 0) return std::nullopt;
    std::size_t size = std::min(kPiece, *left);
    *left -= size;
    char head[32];
    std::snprintf(head, sizeof head, "%zx\r\n", size);
    std::string piece = head + std::string(size, 'P') + "\r\n";
    if (*left == 0 && ends) piece += "0\r\n\r\n";
    return piece;
  };
  return reply;
}

// With kLimit at 1 MiB, a body of exactly that size is answered, while one byte more fails,
// whether the length is declared in the headers or only reached while counting chunks.
TEST(ApiReplyBody, BodyLongerThanTheLimitIsAFailedSendReadNoFurther) {
  constexpr std::size_t kLimit = 1 << 20;
  const std::string declared_over =
      "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kLimit + 1) +
      "\r\nConnection: close\r\n\r\n";
  struct Case {
    const char* name;
    RawReply reply;
    bool answered;
  } cases[] = {
      {"declared, at the limit", http_reply(200, std::string(kLimit, 'P')), true},
      // Only the headers come: the length they declare is enough to give up.
      {"declared, one byte over", raw(declared_over, RawReply::End::Stall), false},
      {"chunked, at the limit", chunked(kLimit), true},
      {"chunked, going on past it", chunked(kLimit + 1, 64 * kLimit), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoopbackBackend backend([&c](const ReceivedRequest&) { return c.reply; });
    auto options = backend.options();
    options.max_body = kLimit;
    // A 30-second stall limit lies far past the 10-second bound below, so a quick failure comes
    // from the size, not from a stall.
    options.stall_time = std::chrono::seconds(30);
    auto start = std::chrono::steady_clock::now();
    Json got = answer({"/x", Json::object(), ""}, options);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    if (c.answered) {
      EXPECT_EQ(got["body"].size(), kLimit);
    } else {
      EXPECT_EQ(got, Json("API tidak dapat diakses (1)"));
      // What the socket buffers took beside the limit, not the 64 MiB on offer.
      EXPECT_LT(backend.server().bytes_sent(), 16 * kLimit);
    }
  }
}

TEST(ApiReplyBody, LiveLimitIs256MiB) {
  // 256 MiB is 268435456 bytes; the reply below declares 268435457, one over, and since the call
  // has no payload it fails with (2).
  EXPECT_EQ(marvoki::api::production_options().max_body, std::size_t{256} << 20);
  LoopbackBackend backend([](const ReceivedRequest&) {
    return raw("HTTP/1.1 200 OK\r\nContent-Length: 268435457\r\n\r\n", RawReply::End::Stall);
  });
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(answer({"/x", std::nullopt, ""}, backend.options()),
            Json("API tidak dapat diakses (2)"));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST(ApiReplyBody, LargeBinaryBodyArrivesWhole) {
  // Byte i is i*7 truncated to 8 bits; because 7 is odd, each run of 256 bytes goes through all
  // byte values, zeros included.
  std::string body(300000, '\0');
  for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 7);
  LoopbackBackend backend([&body](const ReceivedRequest&) { return http_reply(200, body); });
  Json got = answer({"/marvoki/utama/unduh-laporan", Json::object(), ""}, backend.options());
  ASSERT_EQ(got["body"].size(), body.size());
  // Byte values in the answer run from 0 to 255, hence the unsigned char on the expected side.
  EXPECT_EQ(got["body"][299999], static_cast<unsigned char>(body[299999]));
}

}  // namespace
}  // namespace api_test
