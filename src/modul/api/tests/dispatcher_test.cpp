// The dispatcher as the bridge drives it, with a real worker pool.
#include <gtest/gtest.h>

#include <condition_variable>
#include <future>
#include <mutex>

#include "fake_host.h"
#include "fixture.h"
#include "modul/api.h"

namespace api_test {
namespace {

using shell::Json;
using shell::testing::FakeApp;

// Only the exact lower-case name "api" reaches the dispatcher; changes of case, prefixes,
// extensions and a trailing space all give the host's not-found error.
TEST(ApiDispatcher, HandlesExactlyApi) {
  auto owner = app_with(marvoki::api::command_dispatcher());
  FakeApp& app = *owner;
  for (const char* name : {"API", "apix", "ap", "Api", "api "}) {
    shell::CallResult result = app.call(name, {{"alamat", "/x"}, {"kuki", ""}});
    EXPECT_FALSE(result.ok) << name;
    EXPECT_EQ(result.error, std::string("Command ") + name + " not found");
  }
}

TEST(ApiDispatcher, MalformedArgumentsFailTheCallAndSendNothing) {
  LoopbackBackend backend([](const ReceivedRequest&) { return http_reply(200); });
  auto owner = app_sending_with(backend.options());
  FakeApp& app = *owner;
  // Each bad argument set fails the call with an error naming the key; a missing or mistyped
  // alamat is reported ahead of a bad kuki, and the server logs no request.
  struct Case {
    Json args;
    std::string error;
  } cases[] = {
      {{{"kuki", ""}},
       "invalid args `alamat` for command `api`: command api missing required key alamat"},
      {{{"alamat", 5}, {"kuki", 1}},
       "invalid args `alamat` for command `api`: invalid type: number, expected a string"},
      {{{"alamat", "/x"}, {"muatan", {}}},
       "invalid args `kuki` for command `api`: command api missing required key kuki"},
      {{{"alamat", "/x"}, {"kuki", nullptr}},
       "invalid args `kuki` for command `api`: invalid type: null, expected a string"},
  };
  for (const Case& c : cases) {
    shell::CallResult result = app.call("api", c.args);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, c.error);
  }
  EXPECT_TRUE(backend.server().requests().empty());
}

TEST(ApiDispatcher, MissingAndNullPayloadSendTheSameRequest) {
  LoopbackBackend backend([](const ReceivedRequest&) {
    return http_reply(200, R"({"b":2,"a":1})", {{"Set-Cookie", "s=1"}});
  });
  auto owner = app_sending_with(backend.options());
  FakeApp& app = *owner;
  // Leaving muatan out and setting it to null send the same headers and no body; the reply's keys
  // come back sorted.
  for (const Json& args : {Json{{"alamat", "/m"}, {"kuki", "k=1"}},
                           Json{{"alamat", "/m"}, {"muatan", nullptr}, {"kuki", "k=1"}}}) {
    shell::CallResult result = app.call("api", args);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.value.dump(),
              R"({"body":{"a":1,"b":2},"header":[["set-cookie","s=1"]],"status":200})");
  }
  auto requests = backend.server().requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].headers, requests[1].headers);
  EXPECT_EQ(requests[0].body, "");
  EXPECT_EQ(requests[1].body, "");
}

TEST(ApiDispatcher, ByteBodiesTravelAsBytesBesideTheReplyText) {
  const std::string zip("PK\x03\x04\x00\xff", 6);
  LoopbackBackend backend([&zip](const ReceivedRequest&) {
    return http_reply(200, zip, {{"Set-Cookie", "a=1"}});
  });
  auto owner = app_sending_with(backend.options());
  // The resolver sets a promise so the test can wait for the answer with a 10-second bound.
  std::promise<shell::CallResult> answered;
  owner->route({"api", R"({"alamat":"/x","kuki":""})"},
               shell::Resolver([&](shell::CallResult r) { answered.set_value(std::move(r)); }));
  auto future = answered.get_future();
  ASSERT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  shell::CallResult result = future.get();
  ASSERT_TRUE(result.json_text.has_value());
  // The JSON text has a null body, while the bytes travel beside it in result.bytes under the key
  // "body"; answer_value puts them back as an array of byte values.
  EXPECT_EQ(*result.json_text, R"({"body":null,"header":[["set-cookie","a=1"]],"status":200})");
  EXPECT_EQ(result.whole_bytes(), zip);
  EXPECT_EQ(result.bytes_key, "body");
  // Room for the bridge to wrap the text without copying.
  EXPECT_GE(result.json_text->capacity() - result.json_text->size(), shell::kAnswerTextSpare);
  EXPECT_EQ(answer_value(result)["body"], Json::array({80, 75, 3, 4, 0, 255}));
}

// A body of bytes is handed ahead as soon as it begins, while the rest still comes, and the answer
// carries the same bytes once they are whole; cut short, the call is a failed send and the bytes
// handed ahead say they will not come. A body that may be JSON is read whole first, as before.
TEST(ApiDispatcher, ByteBodiesAreHandedAheadWhileTheyCome) {
  // Four fixed bytes come first, then 4096 more, each i*7 truncated to a byte.
  std::string zip("PK\x03\x04", 4);
  for (int i = 0; i < 4096; ++i) zip.push_back(static_cast<char>(i * 7));
  // ahead means the bytes should be handed over before they are whole; cut means the held-back
  // half never comes. A body starting with a blank is not handed ahead even though PK follows, and
  // JSON is read whole.
  struct Case {
    const char* name;
    std::string body;
    bool ahead;
    bool cut;
  } cases[] = {
      {"an archive", zip, true, false},
      {"an archive cut short", zip, true, true},
      {"JSON", R"({"a":1})", false, false},
      {"bytes after a blank", " PK", false, false},
  };
  for (const Case& c : cases) {
    // The second half is held back until the bytes handed ahead are seen.
    std::promise<void> seen;
    // The future is shared so that the server's handler, and each copy of the more lambda, can
    // wait on the same signal.
    std::shared_future<void> seen_once = seen.get_future().share();
    LoopbackBackend backend([&c, seen_once](const ReceivedRequest&) {
      RawReply reply = http_reply(200, c.body);
      if (!c.ahead) return reply;
      // The body sits at the end of reply.bytes, so its last half is held back: 4100 body bytes
      // leave 2050 for later.
      std::string rest = reply.bytes.substr(reply.bytes.size() - c.body.size() / 2);
      reply.bytes.resize(reply.bytes.size() - rest.size());
      reply.more = [seen_once, rest, cut = c.cut,
                    sent = false]() mutable -> std::optional<std::string> {
        if (sent) return std::nullopt;
        // Blocks until the feed has been handed over; a feed handed only once the body was whole
        // would stall here, and the 10-second wait would run out.
        seen_once.wait();
        sent = true;
        // When cut, the reply ends with half the body still missing.
        if (cut) return std::nullopt;
        return rest;
      };
      return reply;
    });
    auto owner = app_sending_with(backend.options());
    std::shared_ptr<shell::ByteFeed> handed;
    bool whole_when_handed = false;
    std::promise<shell::CallResult> answered;
    owner->route({"api", R"({"alamat":"/x","kuki":""})"},
                 shell::Resolver([&](shell::CallResult r) { answered.set_value(std::move(r)); },
                                 [&](std::shared_ptr<shell::ByteFeed> feed) {
                                   handed = feed;
                                   // Records whether the feed already held everything when it was
                                   // handed over; for an archive that is not cut, it must not
                                   // have.
                                   whole_when_handed = feed->complete();
                                   seen.set_value();
                                 }));
    auto future = answered.get_future();
    ASSERT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready) << c.name;
    shell::CallResult result = future.get();
    EXPECT_EQ(handed != nullptr, c.ahead) << c.name;
    if (c.cut) {
      EXPECT_EQ(answer_value(result), "API tidak dapat diakses (2)") << c.name;
      bool arrived = true;
      // The feed reports that its bytes will not arrive.
      handed->when_arrived(handed->size(), [&arrived](bool a) { arrived = a; });
      EXPECT_FALSE(arrived) << c.name << ": the bytes handed ahead failed";
      continue;
    }
    if (c.ahead) {
      EXPECT_FALSE(whole_when_handed) << c.name << ": handed ahead before the rest came";
      EXPECT_EQ(result.bytes, handed) << c.name << ": the answer carries what was handed ahead";
    }
    if (c.body == R"({"a":1})") {
      EXPECT_EQ(answer_value(result)["body"], Json({{"a", 1}})) << c.name;
    } else {
      EXPECT_EQ(result.whole_bytes(), c.body) << c.name;
      EXPECT_EQ(result.bytes_key, "body") << c.name;
    }
  }
}

TEST(ApiDispatcher, CallsRunSideBySide) {
  // The server answers only once all calls have arrived: calls made one after the other would
  // never get there.
  constexpr std::size_t kCalls = 8;
  std::mutex mutex;
  std::condition_variable all_here;
  std::size_t arrived = 0;
  LoopbackBackend backend([&](const ReceivedRequest& request) {
    std::unique_lock lock(mutex);
    ++arrived;
    all_here.notify_all();
    // wait_for with a predicate returns false after 5 seconds if the count never reaches 8, which
    // turns that call into a 500.
    bool together =
        all_here.wait_for(lock, std::chrono::seconds(5), [&] { return arrived == kCalls; });
    // The request body is echoed back, so each reply carries its own call's payload.
    return http_reply(together ? 200 : 500, request.body);
  });
  auto owner = app_sending_with(backend.options());
  FakeApp& app = *owner;
  std::mutex results_mutex;
  std::vector<shell::CallResult> results;
  std::size_t answered = 0;
  for (std::size_t i = 0; i < kCalls; ++i) {
    shell::CallRequest request{"api", Json{{"alamat", "/x"}, {"muatan", i}, {"kuki", ""}}.dump()};
    app.route(std::move(request), shell::Resolver([&](shell::CallResult r) {
                std::lock_guard lock(results_mutex);
                results.push_back(std::move(r));
                ++answered;
              }));
  }
  // Polls for up to 15 seconds, checking under the lock, so a missing answer fails the size check
  // instead of hanging.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  for (;;) {
    {
      std::lock_guard lock(results_mutex);
      if (answered == kCalls || std::chrono::steady_clock::now() > deadline) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::lock_guard lock(results_mutex);
  ASSERT_EQ(results.size(), kCalls);
  // Every call must have been answered with 200, meaning none of them timed out waiting for the
  // others.
  for (const auto& r : results) EXPECT_EQ(answer_value(r)["status"], 200);
}

}  // namespace
}  // namespace api_test
